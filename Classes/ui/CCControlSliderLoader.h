#pragma once
// Builds the engine's slider control for layout files (class name
// "CCControlSlider"): the slider starts without pictures, and the frames
// "displayFrame_back", "displayFrame_fore" and "displayFrame_thum" give it
// its track, progress and thumb (a name that is no frame changes nothing).
// Every other property is the engine loader's.
#include <string>

#include "engine/layout/NodeLoader.h"

class CCControlSliderLoader : public engine::NodeLoader {
  public:
    static constexpr const char* kClassName = "CCControlSlider";
    // A new loader in the autorelease pool.
    static CCControlSliderLoader* loader();
    bool propertyType(const std::string& name, engine::PropValue::Type* type) const override;
    bool onHandleProp(engine::Node* node, engine::Node* parent, const std::string& name,
                      const engine::PropValue& value, engine::LayoutReader* reader) override;

  protected:
    engine::Node* createNodeInstance(engine::Node* parent, engine::LayoutReader* reader) override;
};
