/*
 * Builds a toggle from two tagged children and lets layout files fill it. The pictures come either
 * from the configuration, through init and setTheme, or one property at a time from the loader.
 * Both paths end in setNormalSp and setCheckedSp, which make their child on first use and find it
 * by tag afterwards. A tap runs from the button to onChecked, then setChecked, then the callback;
 * _checked holds the state and the mark's visibility follows it.
 */
#include "CCCheckBox.h"

#include "Config.h"
#include "engine/layout/LayoutReader.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

CCCheckBox* CCCheckBox::create(int kind) {
    CCCheckBox* box = new CCCheckBox();
    if (!box->init(kind)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

CCCheckBox* CCCheckBox::create() {
    CCCheckBox* box = new CCCheckBox();
    // The qualified call runs just the base init: init(int) with kind 0 would load the configured
    // pictures.
    if (!box->Node::init()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool CCCheckBox::init(int kind) {
    if (!Node::init()) {
        return false;
    }
    _kind = kind;
    if (kind == 0) {
        const config::layout_t* layout = config::layout();
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        engine::SpriteFrame* normal = frames->spriteFrameByName(layout->checkbox.bgfile.str());
        engine::SpriteFrame* checked = frames->spriteFrameByName(layout->checkbox.fgfile.str());
        // Both pictures or neither: when one name finds no frame the box stays without children,
        // yet init still succeeds.
        if (normal != nullptr && checked != nullptr) {
            setTheme(normal, checked);
        }
    }
    return true;
}

// The old button and mark go with the other children, so both setters find nothing by tag and
// build anew. _checked is left alone, so the new mark shows the same state as the old one. The
// button is added first, which puts the mark in front of it.
void CCCheckBox::setTheme(engine::SpriteFrame* normal, engine::SpriteFrame* checked) {
    removeAllChildrenWithCleanup(true);
    setNormalSp(normal);
    setCheckedSp(checked);
}

// A null frame still makes a missing button, so a box without a picture has its tap handler; an
// existing button then stays as it is.
void CCCheckBox::setNormalSp(engine::SpriteFrame* frame) {
    auto* button = dynamic_cast<engine::ControlButton*>(getChildByTag(kButtonTag));
    if (button == nullptr) {
        button = engine::ControlButton::create();
        button->setTag(kButtonTag);
        button->setZoomOnTouchDown(false);
        button->addTargetWithActionForControlEvents(
            this, engine::controlHandler(this, &CCCheckBox::onChecked), engine::Control::TOUCH_UP_INSIDE);
        addChild(button);
    }
    if (frame != nullptr) {
        button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrame(frame),
                                            engine::Control::STATE_NORMAL);
        // The button follows the frame's original size, so a later frame of another size resizes
        // it as well.
        button->setPreferredSize(frame->getOriginalSize());
    }
}

void CCCheckBox::setCheckedSp(engine::SpriteFrame* frame) {
    engine::Node* mark = getChildByTag(kMarkTag);
    if (mark == nullptr) {
        mark = engine::Sprite::create();
        mark->setTag(kMarkTag);
        mark->setVisible(_checked);
        addChild(mark);
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(mark); sprite != nullptr && frame != nullptr) {
        sprite->setDisplayFrame(frame);
        sprite->setVisible(_checked);
    }
}

void CCCheckBox::setChecked(bool checked) {
    if (checked == _checked) {
        return;
    }
    _checked = checked;
    if (engine::Node* mark = getChildByTag(kMarkTag)) {
        mark->setVisible(checked);
    }
}

// The state changes before the callback runs, so a handler that asks isChecked sees the new value.
// A call of setChecked from code does not reach the callback.
void CCCheckBox::onChecked(engine::Ref*, unsigned) {
    setChecked(!_checked);
    if (_callback) {
        _callback(getTag());
    }
}

void CCCheckBox::setEnabled(bool enabled) {
    if (auto* button = dynamic_cast<engine::ControlButton*>(getChildByTag(kButtonTag))) {
        button->setEnabled(enabled);
    }
}

bool CCCheckBox::getEnabled() const {
    const auto* button = dynamic_cast<const engine::ControlButton*>(getChildByTag(kButtonTag));
    return button != nullptr && button->isEnabled();
}

// --- loader ------------------------------------------------------------------

CCCheckBoxLoader* CCCheckBoxLoader::loader() {
    CCCheckBoxLoader* made = new CCCheckBoxLoader();
    made->autorelease();
    return made;
}

engine::Node* CCCheckBoxLoader::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return CCCheckBox::create();
}

bool CCCheckBoxLoader::propertyType(const std::string& name, engine::PropValue::Type* type) const {
    if (name == "displayFrame_normal" || name == "displayFrame_select") {
        *type = engine::PropValue::Type::SpriteFrame;
        return true;
    }
    return engine::NodeLoader::propertyType(name, type);
}

bool CCCheckBoxLoader::onHandleProp(engine::Node* node, engine::Node* parent, const std::string& name,
                                    const engine::PropValue& value, engine::LayoutReader* reader) {
    auto* box = dynamic_cast<CCCheckBox*>(node);
    if (box != nullptr && (name == "displayFrame_normal" || name == "displayFrame_select")) {
        // A name without a frame leaves the picture as it was, but the property still counts as
        // handled and is not passed to the engine loader.
        if (engine::SpriteFrame* frame = reader->spriteFrame(value.text)) {
            if (name == "displayFrame_normal") {
                box->setNormalSp(frame);
            } else {
                box->setCheckedSp(frame);
            }
        }
        return true;
    }
    return engine::NodeLoader::onHandleProp(node, parent, name, value, reader);
}
