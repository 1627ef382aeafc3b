/*
 * Moves a shown value towards a target on a timer and sets the fore bar's length to the shown
 * share of the maximum. The layout's sprites must be bound before onCreate, which fits them to the
 * screen and measures the full length. The timer runs only between onEnter and onExit. A reset
 * marks the bar full and queues the next maximum and target, which the following tick takes over.
 */
#include "ScaleProgressBar.h"

#include <algorithm>

#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/sprites/Scale9Sprite.h"

namespace {

// Layouts are drawn for a screen 1136 wide.
constexpr float kDesignWidth = 1136.0f;

// The new sprite is retained before the old one is released, so binding the same sprite again
// cannot free it. Passing null just drops the reference, as the destructor does.
void bind(engine::Scale9Sprite*& slot, engine::Scale9Sprite* sprite) {
    if (sprite != nullptr) {
        sprite->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = sprite;
}

}  // namespace

ScaleProgressBar::~ScaleProgressBar() {
    bind(_bgBar, nullptr);
    bind(_fgBar, nullptr);
}

bool ScaleProgressBar::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && (memberName == "_bgBar" || memberName == "_fgBar")) {
        auto* sprite = dynamic_cast<engine::Scale9Sprite*>(node);
        if (sprite == nullptr) {
            engine::EngineLog::assertion("ScaleProgressBar.cpp", __func__, __LINE__);
        }
        // With a node of another kind the slot is cleared, yet the name still counts as handled.
        bind(memberName == "_bgBar" ? _bgBar : _fgBar, sprite);
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void ScaleProgressBar::onCreate() {
    CCBIPanel::onCreate();
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    setContentSize(engine::Size(visibleWidth, getContentSize().height));
    // Only widths are scaled: a visible width of 1420 gives 1.25, and the heights stay as drawn.
    const float scale = visibleWidth / kDesignWidth;
    if (_bgBar != nullptr) {
        const engine::Size size = _bgBar->getContentSize();
        _bgBar->setContentSize(engine::Size(size.width * scale, size.height));
    }
    if (_fgBar != nullptr) {
        const engine::Size size = _fgBar->getContentSize();
        // Measured before the bar is shortened below, as later lengths are shares of this one.
        _fullLength = size.width * scale;
        // Whole shares only: the bar starts empty unless it is already full.
        const int share = _maximum >= 1 ? _shown / _maximum : 0;
        _fgBar->setContentSize(engine::Size(static_cast<float>(share) * _fullLength, size.height));
    }
}

void ScaleProgressBar::onEnter() {
    CCBIPanel::onEnter();
    schedule(&ScaleProgressBar::updateBar, kStepSeconds);
}

void ScaleProgressBar::onExit() {
    unschedule(&ScaleProgressBar::updateBar);
    CCBIPanel::onExit();
}

void ScaleProgressBar::setForeLength(float length) {
    if (_fgBar == nullptr) {
        return;
    }
    engine::Size size = _fgBar->getContentSize();
    if (_direction == DIRECTION_VERTICAL) {
        size.height = length;
    } else {
        size.width = length;
    }
    _fgBar->setContentSize(size);
}

void ScaleProgressBar::updateBar(float) {
    if (_maximum >= 1 && _shown < _target) {
        // A maximum of 350 steps by 3, the fraction being cut.
        _shown += static_cast<int>(static_cast<double>(_maximum) * 0.01);
        const float share = static_cast<float>(_shown) / static_cast<float>(_maximum);
        // The last step can overshoot: 348 of 350 becomes 351, and the cap keeps the bar from
        // outgrowing its full length.
        setForeLength(std::min(_fullLength, share * _fullLength));
    }
    // The queued values are used once and zeroed. If none were queued the maximum becomes 0, and
    // each tick passes through here again with an empty bar until resetValue queues new ones.
    if (_shown >= _maximum) {
        _shown = 0;
        _maximum = _nextMaximum;
        _target = _nextTarget;
        _nextMaximum = 0;
        _nextTarget = 0;
        setForeLength(0.0f);
    }
}

void ScaleProgressBar::setValue(int value, float) {
    // Compared with the shown value, not the target: at 30 shown with target 80, a value of 50
    // lowers the target to 50.
    if (value <= _shown) {
        return;
    }
    _target = value;
}

void ScaleProgressBar::resetValue(int nextTarget, int nextMaximum) {
    _nextMaximum = nextMaximum;
    _nextTarget = nextTarget;
    // Target and shown value both equal the maximum, so the next tick makes no step and goes
    // straight to the wrap.
    _target = _maximum;
    _shown = _maximum;
    setForeLength(_fullLength);
}

void ScaleProgressBar::initWithSize(const engine::Size& foreSize, const engine::Size& backSize) {
    if (_bgBar != nullptr) {
        _bgBar->setContentSize(backSize);
    }
    setContentSize(backSize);
    if (_fgBar != nullptr) {
        _fgBar->setContentSize(foreSize);
    }
    // The direction must be set before this call, as it picks which side counts as the length.
    _fullLength = _direction == DIRECTION_VERTICAL ? foreSize.height : foreSize.width;
}
