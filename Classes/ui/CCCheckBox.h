#pragma once
// The check box of layout files (class name "CCCheckBox") and of code. Its
// look is two children found by tag: a control button (tag 100) showing the
// normal picture, whose tap toggles the box, and the check mark (tag 150),
// visible exactly while the box is checked. A box of kind 0 takes its two
// pictures from the "checkbox" element of the layout configuration; any
// other kind, and the loader's box, starts without pictures. Each toggle by
// tap calls the callback with the box's own node tag. Main thread only.
#include <string>
#include <utility>

#include "engine/layout/NodeLoader.h"
#include "engine/nodes/Node.h"
#include "engine/ui/UiHandlers.h"

namespace engine {
class SpriteFrame;
}

class CCCheckBox : public engine::Node {
  public:
    static constexpr int kButtonTag = 100;
    static constexpr int kMarkTag = 150;

    // A new, initialised, autoreleased box; null when init fails.
    static CCCheckBox* create(int kind);
    // The loader's form: no pictures until the layout file gives them.
    static CCCheckBox* create();
    using engine::Node::init;
    bool init(int kind);

    // Both pictures anew: every child goes first.
    void setTheme(engine::SpriteFrame* normal, engine::SpriteFrame* checked);
    // Makes the button when missing; a frame becomes its normal background.
    void setNormalSp(engine::SpriteFrame* frame);
    // Makes the mark when missing; a frame becomes its picture.
    void setCheckedSp(engine::SpriteFrame* frame);

    // The same value again changes nothing.
    void setChecked(bool checked);
    bool isChecked() const { return _checked; }
    // The button's tap: toggles, then tells the callback the box's tag.
    void onChecked(engine::Ref* sender, unsigned event);
    void setCallBackFunc(engine::CheckBoxHandler callback) { _callback = std::move(callback); }
    void setEnabled(bool enabled);
    // False without a button.
    bool getEnabled() const;
    void set_type(int kind) { _kind = kind; }

  protected:
    CCCheckBox() = default;

  private:
    bool _checked = false;
    int _kind = 0;
    engine::CheckBoxHandler _callback;
};

// Builds CCCheckBox nodes for the layout reader: "displayFrame_normal" and
// "displayFrame_select" give the two pictures (a name that is no frame
// changes nothing); every other property is the engine loader's.
class CCCheckBoxLoader : public engine::NodeLoader {
  public:
    // A new loader in the autorelease pool.
    static CCCheckBoxLoader* loader();
    bool propertyType(const std::string& name, engine::PropValue::Type* type) const override;
    bool onHandleProp(engine::Node* node, engine::Node* parent, const std::string& name,
                      const engine::PropValue& value, engine::LayoutReader* reader) override;

  protected:
    engine::Node* createNodeInstance(engine::Node* parent, engine::LayoutReader* reader) override;
};
