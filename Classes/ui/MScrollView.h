#pragma once
// The carousel of layout files (class name "MScrollView"). Least form: the
// engine's colour layer under the game's type name.
#include <string>

#include "TypeLoader.h"
#include "engine/nodes/LayerColor.h"

class MScrollView : public engine::LayerColor {
  public:
    ZOV_CREATE(MScrollView)
    // Builds the view for the layout reader under its type name.
    class Loader : public TypeLoader {
      public:
        std::string getClassTypename() const override { return "MScrollView"; }

      protected:
        engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override {
            return MScrollView::create();
        }
    };

    bool init() override { return engine::LayerColor::init(); }
};
