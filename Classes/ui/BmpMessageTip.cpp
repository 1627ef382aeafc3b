/*
 * Floats short texts, reusing the labels of finished ones. runActionWithStr takes a label from
 * _free or makes one, records it in _inFlight and starts the motion from getAction; the last step
 * of that motion calls actionCallBack, which moves the label back to _free. Each entry in either
 * list carries one retain, so a label must enter and leave a list together with its hold.
 */
#include "BmpMessageTip.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/director/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"

namespace {

void take(std::vector<engine::LabelBMFont*>& list, engine::LabelBMFont* label) {
    // The release happens only when the label was listed, so it pays back exactly the retain made
    // for that entry.
    const auto found = std::find(list.begin(), list.end(), label);
    if (found != list.end()) {
        list.erase(found);
        label->release();
    }
}

}  // namespace

const char* BmpMessageTip::fontOf(BmpMessageTipType kind) {
    switch (kind) {
        case BMP_MESSAGE_TIP_FONT_1:
            return "images/font_1.fnt";
        case BMP_MESSAGE_TIP_FONT_2:
            return "images/font_2.fnt";
        case BMP_MESSAGE_TIP_EXP:
            return "images/fontExp.fnt";
        case BMP_MESSAGE_TIP_FONT_3:
            return "images/font_3.fnt";
    }
    // The enum is based on int and can hold other values; null here makes getLabelBMFone return
    // null and runActionWithStr stop early.
    return nullptr;
}

BmpMessageTip* BmpMessageTip::create() {
    return create("0", BMP_MESSAGE_TIP_FONT_1);
}

BmpMessageTip* BmpMessageTip::create(const std::string& text, BmpMessageTipType kind) {
    auto* tip = new BmpMessageTip();
    if (!tip->init(text, kind)) {
        delete tip;
        return nullptr;
    }
    tip->autorelease();
    return tip;
}

BmpMessageTip::~BmpMessageTip() {
    for (engine::LabelBMFont* label : _free) {
        label->release();
    }
    for (engine::LabelBMFont* label : _inFlight) {
        label->release();
    }
}

bool BmpMessageTip::init(const std::string& /*text*/, BmpMessageTipType kind) {
    if (!engine::Node::init()) {
        return false;
    }
    _kind = kind;
    return true;
}

engine::LabelBMFont* BmpMessageTip::getLabelBMFone(const std::string& text) {
    const char* font = fontOf(_kind);
    return font != nullptr ? engine::LabelBMFont::create(text, font) : nullptr;
}

engine::FiniteTimeAction* BmpMessageTip::getAction(engine::LabelBMFont* label) {
    // The experience kind swells for 0.8 s, then rises and fades for 2 s, 2.8 s in all; the others
    // take 1.4 s. The two scalings multiply, so a label ends at 1.1 * 0.8 = 0.88 of its size.
    const float d = _kind == BMP_MESSAGE_TIP_EXP ? 2.0f : 1.0f;
    return engine::Sequence::create(
        {engine::ScaleBy::create(0.4f * d, 1.1f),
         engine::Spawn::create({engine::FadeTo::fadeOut(d),
                                engine::MoveBy::create(d, engine::Vec2(0.0f, kRise)),
                                engine::ScaleBy::create(0.5f * d, 0.8f)}),
         engine::CallFunc::create([this, label] { actionCallBack(label, nullptr); })});
}

void BmpMessageTip::runActionWithStr(const std::string& text) {
    engine::LabelBMFont* label = nullptr;
    if (!_free.empty()) {
        // Out of the free list: a label is never handed to two texts.
        label = _free.front();
        _free.erase(_free.begin());
        // Gives up the free list's hold, but only when the pool drains, so the label lives until
        // the in-flight hold is taken below.
        label->autorelease();
        label->setString(text);
    } else {
        label = getLabelBMFone(text);
    }
    if (label == nullptr) {
        return;
    }
    label->retain();
    _inFlight.push_back(label);
    label->setPosition(0.0f, 0.0f);
    label->setAlignment(engine::TextAlignment::CENTER);
    label->setString(text);
    label->setScale(1.0f);
    label->setOpacity(255);  // a reused label faded out last time
    // Moving even while this node is paused.
    engine::Director::getInstance()->getActionManager()->addAction(getAction(label), label, false);
    addChild(label);
    _busy = true;
}

void BmpMessageTip::actionCallBack(engine::Node* node, void* /*data*/) {
    auto* label = dynamic_cast<engine::LabelBMFont*>(node);
    if (label == nullptr) {
        return;
    }
    // The free list's hold is taken before take drops the in-flight one, so the label is never
    // without an owner between the two. The search keeps a label from being listed, and held,
    // twice.
    if (std::find(_free.begin(), _free.end(), label) == _free.end()) {
        label->retain();
        _free.push_back(label);
    }
    take(_inFlight, label);
    // Off its parent, so that a later runActionWithStr can add the same label as a child again.
    label->removeFromParentAndCleanup(true);
    _busy = false;
}
