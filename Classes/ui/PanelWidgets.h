#pragma once
// The six widget classes any layout file may contain, registered straight in
// the registry's loader library (no table row; none can be asked for by name
// as a panel). The three panel widgets, the pager and the multi-column
// table have files of their own; the last scroll view is the engine's colour
// layer under the game's type name.
#include <string>

#include "CCBIPanel.h"
#include "ComplexSprite.h"
#include "StarShow.h"
#include "TypeLoader.h"
#include "ZovCheckBox.h"
#include "ZovScrollView.h"
#include "ZovTableView.h"
#include "engine/nodes/LayerColor.h"

// The loader of a widget on an engine class: a fixed type name, the class's
// create-init-autorelease factory.
#define ZOV_WIDGET(Class, TypeName)                                                       \
  public:                                                                                 \
    ZOV_CREATE(Class)                                                                     \
    class Loader : public TypeLoader {                                                    \
      public:                                                                             \
        std::string getClassTypename() const override { return TypeName; }                \
                                                                                          \
      protected:                                                                          \
        engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override { \
            return Class::create();                                                       \
        }                                                                                 \
    };                                                                                    \
                                                                                          \
  private:

class MScrollView : public engine::LayerColor {
    ZOV_WIDGET(MScrollView, "MScrollView")

  public:
    bool init() override { return engine::LayerColor::init(); }
};
