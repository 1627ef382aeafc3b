#pragma once
// Builds the engine's slider control for layout files (class name
// "CCControlSlider"). Least form: a slider without pictures; the back, fore
// and thumb frames of the layout grow with the small controls.
#include "engine/layout/NodeLoader.h"

class CCControlSliderLoader : public engine::NodeLoader {
  public:
    static constexpr const char* kClassName = "CCControlSlider";
    // A new loader in the autorelease pool.
    static CCControlSliderLoader* loader();

  protected:
    engine::Node* createNodeInstance(engine::Node* parent, engine::LayoutReader* reader) override;
};
