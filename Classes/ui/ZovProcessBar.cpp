/*
 * Turns a value and a maximum into a percentage and moves a progress timer to it, while the stored
 * numbers and the text change at once. The value, the maximum and the fore timer are the shared
 * state: the timer may be absent, and changes made before it exists are stored and picked up when
 * the first fore picture arrives. The layout loader feeds pictures and the label switch into a
 * bar, and the label is placed when the bar enters the stage. The image-file bar takes another
 * route: it builds its pictures first, then runs the common set-up, and copies the timer's
 * percentage into its own label every frame.
 */
#include "ZovProcessBar.h"

#include <cstdint>
#include <cstdio>

#include "engine/actions/CallFunc.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/Sequence.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/LayoutReader.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"

namespace {

constexpr float kResetSeconds = 0.1f;

// value × 100 / maximum in whole percent, at most 100; 64-bit so that no
// value overflows (maximum ≥ 1).
int wholePercent(int value, int maximum) {
    const int64_t percent = static_cast<int64_t>(value) * 100 / maximum;
    return percent > 100 ? 100 : static_cast<int>(percent);
}

// Sets the starting shape for both ways of making a fore timer. The change rate has no y part, so
// only the width follows the percentage. setProcessBarType can later replace the type and midpoint
// but leaves this rate alone.
void makeBar(engine::ProgressTimer* timer) {
    timer->setType(engine::ProgressTimer::Type::BAR);
    timer->setMidpoint(engine::Vec2(0.0f, 1.0f));
    timer->setBarChangeRate(engine::Vec2(1.0f, 0.0f));  // grows from the left
}

}  // namespace

ZovProcessBar* ZovProcessBar::create() {
    ZovProcessBar* node = new ZovProcessBar();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ZovProcessBar::~ZovProcessBar() {
    if (_foreTimer != nullptr) {
        _foreTimer->stopAllActions();  // their end calls back into this bar
        _foreTimer->release();
    }
    if (_valueLabel != nullptr) {
        _valueLabel->release();
    }
}

bool ZovProcessBar::init() {
    if (!engine::Node::init()) {
        return false;
    }
    engine::LabelTTF* label = engine::LabelTTF::create(" ", "helvetica-bold", 12.0f);
    if (label == nullptr) {
        return false;
    }
    // A repeated init replaces the earlier label. The new one exists by now, so a failed creation
    // leaves the old label in place.
    if (_valueLabel != nullptr) {
        _valueLabel->removeFromParent();
        _valueLabel->release();
    }
    // This reference is the bar's own, besides the one the child list takes, so the pointer stays
    // valid even if the label is removed from its parent. The destructor gives it back.
    label->retain();
    _valueLabel = label;
    _valueLabel->setTag(kLabelTag);
    _valueLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(_valueLabel, kLabelZ);
    return true;
}

void ZovProcessBar::onEnter() {
    engine::Node::onEnter();
    engine::Node* back = getChildByTag(kBackTag);
    // Measured here rather than when the picture is set, so pictures and label may arrive in any
    // order before the bar is shown. A back picture of 200 by 20 puts the label at x = 100 with
    // font size 12; without one, the size counts as zero.
    const engine::Size size = back != nullptr ? back->getContentSize() : engine::Size(0.0f, 0.0f);
    if (_foreTimer != nullptr) {
        _foreTimer->setPosition(engine::Vec2(0.0f, 0.0f));
        _foreTimer->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    }
    if (_valueLabel != nullptr) {
        _valueLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The back picture is anchored at its left middle on the origin, so y = 0 is its vertical
        // centre.
        _valueLabel->setPosition(engine::Vec2(size.width * 0.5f, 0.0f));
        _valueLabel->setFontSize(size.height * 0.6f);
    }
}

// Empty on purpose for the plain bar: setValue's sequence calls it through the virtual table, so
// an override needs no other hook.
void ZovProcessBar::runActionTimerDone() {}

void ZovProcessBar::setBackSp(engine::SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    // A child with this tag that is not a sprite counts as no back picture, and a new sprite is
    // then added.
    auto* back = dynamic_cast<engine::Sprite*>(getChildByTag(kBackTag));
    if (back == nullptr) {
        back = engine::Sprite::create();
        if (back == nullptr) {
            return;
        }
        back->setTag(kBackTag);
        back->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        back->setPosition(engine::Vec2(0.0f, 0.0f));
        addChild(back, kBackZ);
    }
    back->setDisplayFrame(frame);
}

void ZovProcessBar::setForeSp(engine::SpriteFrame* frame) {
    engine::Sprite* fore = frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (fore == nullptr) {
        return;  // no picture: value changes only move the label
    }
    // Only the first picture makes a timer; later ones swap the sprite and keep the timer with its
    // type and midpoint. Starting at 0 lets the reset below fill the bar visibly: with 30 of 100
    // stored, it runs from empty to 30 percent.
    if (_foreTimer == nullptr) {
        engine::ProgressTimer* timer = engine::ProgressTimer::create(fore);
        if (timer == nullptr) {
            return;
        }
        timer->retain();
        _foreTimer = timer;
        makeBar(_foreTimer);
        _foreTimer->setPercentage(0.0f);
        addChild(_foreTimer, kForeZ);
    }
    _foreTimer->setSprite(fore);
    reset(_value, _maximum);
}

void ZovProcessBar::showValueText() {
    if (_valueLabel == nullptr) {
        return;
    }
    // Two ints of up to 11 characters, the slash and the terminator need at most 24 bytes.
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", _value, _maximum);
    _valueLabel->setString(text);
}

void ZovProcessBar::setValue(int value, float duration) {
    if (_maximum < 1) {
        return;
    }
    // The start comes from the stored value, not from what the timer shows, so it must be read
    // before the overwrite. With a maximum of 80, going from 20 to 60 animates from 25 to 75
    // percent, while the text shows 60/80 immediately.
    const int old = _value;
    _value = value;
    if (_foreTimer != nullptr) {
        const float from = static_cast<float>(old) * 100.0f / static_cast<float>(_maximum);
        const float to = static_cast<float>(value) * 100.0f / static_cast<float>(_maximum);
        _foreTimer->runAction(
            engine::Sequence::create({engine::ProgressFromTo::create(duration, from, to),
                                      engine::CallFunc::create([this] { runActionTimerDone(); })}));
    }
    showValueText();
}

// Unlike setValue, this runs no end call, so runActionTimerDone is not reached from here.
void ZovProcessBar::reset(int value, int maximum) {
    if (maximum < 1) {
        return;
    }
    _maximum = maximum;
    _value = value;
    if (_foreTimer != nullptr) {
        _foreTimer->runAction(
            engine::ProgressTo::create(kResetSeconds, static_cast<float>(wholePercent(value, maximum))));
    }
    showValueText();
}

void ZovProcessBar::setShowLabel(bool show) {
    if (_valueLabel != nullptr) {
        _valueLabel->setVisible(show);
    }
}

// Stopping also drops the end call of a setValue still under way, so runActionTimerDone is not
// called for it. The stored value and text stay at the target.
void ZovProcessBar::stopProcessBarNow() {
    if (_foreTimer != nullptr) {
        _foreTimer->stopAllActions();
    }
}

// Needs the fore timer; a call made before there is one is not remembered.
void ZovProcessBar::setProcessBarType(ProgressType type, ProgressDirection direction) {
    if (_foreTimer == nullptr) {
        return;
    }
    _foreTimer->setType(type == PROGRESS_TYPE_BAR ? engine::ProgressTimer::Type::BAR
                                                  : engine::ProgressTimer::Type::RADIAL);
    _foreTimer->setMidpoint(direction == PROGRESS_DIRECTION_FROM_LEFT ? engine::Vec2(0.0f, 1.0f)
                                                                      : engine::Vec2(1.0f, 0.0f));
}

bool ZovProcessBar::initWithImage(int value, int maximum, int, const std::string& foreFile,
                                  const std::string& backFile) {
    if (maximum < 1) {
        return false;
    }
    // Everything that can fail is made before any member changes, so a false return leaves the bar
    // as it was.
    engine::Sprite* fore = engine::Sprite::create(foreFile);
    engine::Sprite* back = engine::Sprite::create(backFile);
    if (fore == nullptr || back == nullptr) {
        return false;
    }
    engine::ProgressTimer* timer = engine::ProgressTimer::create(fore);
    if (timer == nullptr) {
        return false;
    }
    _value = value;
    _maximum = maximum;
    fore->setScaleX(5.0f);
    if (_foreTimer != nullptr) {
        _foreTimer->removeFromParent();
        _foreTimer->release();
    }
    timer->retain();
    _foreTimer = timer;
    makeBar(_foreTimer);
    _foreTimer->runAction(
        engine::ProgressTo::create(0.01f, static_cast<float>(wholePercent(value, maximum))));
    _foreTimer->setPosition(engine::Vec2(0.0f, 0.0f));
    _foreTimer->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    addChild(_foreTimer, kForeZ);
    back->setScaleX(5.0f);
    back->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    back->setPosition(engine::Vec2(0.0f, 0.0f));
    addChild(back, kBackZ);
    setContentSize(back->getContentSize());
    return true;
}

// --- loader ------------------------------------------------------------------

ZovProcessBarLoader* ZovProcessBarLoader::loader() {
    ZovProcessBarLoader* made = new ZovProcessBarLoader();
    made->autorelease();
    return made;
}

engine::Node* ZovProcessBarLoader::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return ZovProcessBar::create();
}

// The type announced here decides how a property's value is read, so these names must match the
// ones onHandleProp takes.
bool ZovProcessBarLoader::propertyType(const std::string& name, engine::PropValue::Type* type) const {
    if (name == "displayFrame_back" || name == "displayFrame_fore") {
        *type = engine::PropValue::Type::SpriteFrame;
        return true;
    }
    if (name == "displayValueLabel") {
        *type = engine::PropValue::Type::Bool;
        return true;
    }
    return engine::NodeLoader::propertyType(name, type);
}

bool ZovProcessBarLoader::onHandleProp(engine::Node* node, engine::Node* parent, const std::string& name,
                                       const engine::PropValue& value, engine::LayoutReader* reader) {
    auto* bar = dynamic_cast<ZovProcessBar*>(node);
    if (bar != nullptr && (name == "displayFrame_back" || name == "displayFrame_fore")) {
        // A frame that cannot be found leaves the current picture, yet the property still counts
        // as handled and does not reach the engine's loader.
        if (engine::SpriteFrame* frame = reader->spriteFrame(value.text)) {
            if (name == "displayFrame_back") {
                bar->setBackSp(frame);
            } else {
                bar->setForeSp(frame);
            }
        }
        return true;
    }
    if (bar != nullptr && name == "displayValueLabel") {
        bar->setShowLabel(value.asBool());
        return true;
    }
    return engine::NodeLoader::onHandleProp(node, parent, name, value, reader);
}

// --- the image-file bar ----------------------------------------------------------

ProgressBar* ProgressBar::createProgressBar(int value, int maximum, const std::string& foreFile,
                                            const std::string& backFile) {
    auto* bar = new ProgressBar();
    if (!bar->initWithImage(value, maximum, 0, foreFile, backFile)) {
        // Plain delete is right here, because the bar is not yet in the autorelease pool and
        // nobody else holds it.
        delete bar;
        return nullptr;
    }
    bar->setLabelTextType(PROGRESS_LABEL_PERCENT);
    // Adds the value label, which initWithImage does not touch; it stays blank until setValue or
    // reset writes it.
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->_percentLabel = engine::LabelBMFont::create("12345", "test/font20white.fnt");
    if (bar->_percentLabel != nullptr) {
        bar->_percentLabel->setTag(kPercentTag);
        bar->addChild(bar->_percentLabel, kLabelZ);
    }
    // Without this, update is not called each frame and the percentage label keeps its initial
    // text.
    bar->scheduleUpdate();
    bar->autorelease();
    return bar;
}

void ProgressBar::stopProgress() {
    stopProcessBarNow();
}

void ProgressBar::runActionTimerDone() {
    ZovProcessBar::runActionTimerDone();
    if (_callback) {
        _callback();
    }
}

// Reads the timer every frame, so the text follows the animation instead of jumping to the target.
// The cast drops the fraction: 66.7 is written as 66%.
void ProgressBar::update(float) {
    if (_labelTextType != PROGRESS_LABEL_PERCENT || _percentLabel == nullptr || _foreTimer == nullptr) {
        return;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%d%%", static_cast<int>(_foreTimer->getPercentage()));
    _percentLabel->setString(text);
}
