#pragma once
// The six widget classes any layout file may contain, registered straight in
// the registry's loader library (no table row; none can be asked for by name
// as a panel). Least forms: the three panel widgets are plain CCBIPanels;
// the last scroll view is the engine's colour layer under the game's type
// name. The pager and the multi-column table have files of their own.
#include <string>

#include "CCBIPanel.h"
#include "TypeLoader.h"
#include "ZovScrollView.h"
#include "ZovTableView.h"
#include "engine/nodes/LayerColor.h"

class ComplexSprite : public CCBIPanel {
    ZOV_PANEL(ComplexSprite, CCBIPanel)
};

class ZovCheckBox : public CCBIPanel {
    ZOV_PANEL(ZovCheckBox, CCBIPanel)
};

class StarShow : public CCBIPanel {
    ZOV_PANEL(StarShow, CCBIPanel)

  public:
    bool init() override { return Panel::init(); }
};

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
