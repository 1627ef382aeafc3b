/*
 * Runs a push button whose title, colour, font size and background depend on the control state.
 * Setters store values per state and ask for a layout, which writes the current state's values
 * into one title label and swaps the background child; a held button only notes the request until
 * releaseLayout or getContentSize carries it out. A touch goes through ccTouchBegan, ccTouchMoved
 * and then ccTouchEnded or ccTouchCancelled, with m_pushed marking it as running. Long-touch
 * repeats and the lock after a click are scheduled callbacks, and onExit ends both.
 */
#include "engine/ui/ControlButton.h"

#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"

namespace engine {
namespace {
const char* const kRepeatKey = "ControlButton.longTouch";
}

namespace {
// Shared by all buttons and read at each click, so a change does not alter a lock already running.
// 0 means no lock.
float g_reenableDelay = 0.0f;
const char* const kUnlockKey = "engine.ControlButton.unlock";
}  // namespace

void ControlButton::setCCControlButtonTime(float seconds) {
    // Zero, negatives, NaN and anything from 3600 up turn the delay off rather than being clamped.
    g_reenableDelay = seconds > 0.0f && seconds < 3600.0f ? seconds : 0.0f;
}

float ControlButton::getCCControlButtonTime() {
    return g_reenableDelay;
}

void ControlButton::lockAfterClick() {
    if (g_reenableDelay <= 0.0f) {
        return;
    }
    m_clickLocked = true;
    scheduleOnce(
        kUnlockKey, [this](float) { m_clickLocked = false; }, g_reenableDelay);
}

ControlButton* ControlButton::create() {
    auto* button = new ControlButton();
    button->init();
    button->autorelease();
    return button;
}

ControlButton* ControlButton::createHeld() {
    auto* button = new ControlButton();
    // Must be set before init, which picks a held title label by this flag and ends with a
    // needsLayout call that would otherwise lay out at once.
    button->m_layoutHeld = true;
    button->init();
    button->autorelease();
    return button;
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    ControlButton* button = create();
    button->m_titleLabel->setFontName(fontName);
    // Not stored in m_titleSizes: with no size stored, getTitleTTFSizeForState falls back to the
    // label's own size, so the layout that setTitleForState starts keeps this one.
    button->m_titleLabel->setFontSize(fontSize);
    button->setTitleForState(title, STATE_NORMAL);
    return button;
}

ControlButton* ControlButton::create(LabelTTF* label, Scale9Sprite* background) {
    auto* button = new ControlButton();
    button->initWithLabelAndBackgroundSprite(label, background);
    button->autorelease();
    return button;
}

ControlButton::~ControlButton() {
    // Gives back the one retain each map entry holds. A sprite used for several states was
    // retained once for each.
    for (auto& entry : m_backgrounds) {
        entry.second->release();
    }
}

bool ControlButton::init() {
    return initWithLabelAndBackgroundSprite(nullptr, nullptr);
}

bool ControlButton::initWithLabelAndBackgroundSprite(LabelTTF* label, Scale9Sprite* background) {
    Control::init();
    if (label == nullptr) {
        // A held button's title lays out with it, once.
        m_titleHeld = m_layoutHeld;
        // No title colour stored: an unset normal colour reads as white.
        label = m_titleHeld ? LabelTTF::createHeld() : LabelTTF::create("", "Helvetica", 12.0f);
    } else {
        if (label->getParent() != nullptr) {
            label->removeFromParentAndCleanup(false);
        }
        // Each layout rewrites the label's text, colour and size, so the values it came with are
        // stored as the normal look; without this the first layout would blank the text and turn
        // it white.
        m_titles[STATE_NORMAL] = label->getString();
        m_titleColors[STATE_NORMAL] = label->getColor();
        m_titleSizes[STATE_NORMAL] = label->getFontSize();
    }
    m_titleLabel = label;
    addChild(m_titleLabel, 1);
    if (background != nullptr) {
        background->retain();
        m_backgrounds[STATE_NORMAL] = background;
    }
    needsLayout();
    return true;
}

void ControlButton::setTitleForState(const std::string& title, State state) {
    m_titles[state] = title;
    needsLayout();
}

std::string ControlButton::getTitleForState(State state) const {
    auto it = m_titles.find(state);
    if (it != m_titles.end()) {
        return it->second;
    }
    it = m_titles.find(STATE_NORMAL);
    return it != m_titles.end() ? it->second : std::string();
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
    m_titleColors[state] = color;
    needsLayout();
}

// Looks up the state, then the normal state, then white. With only normal red stored, a
// highlighted button is red too.
Color3B ControlButton::getTitleColorForState(State state) const {
    auto it = m_titleColors.find(state);
    if (it != m_titleColors.end()) {
        return it->second;
    }
    it = m_titleColors.find(STATE_NORMAL);
    return it != m_titleColors.end() ? it->second : Color3B(255, 255, 255);
}

void ControlButton::setTitleTTFSizeForState(float size, State state) {
    m_titleSizes[state] = size;
    needsLayout();
}

float ControlButton::getTitleTTFSizeForState(State state) const {
    auto it = m_titleSizes.find(state);
    if (it == m_titleSizes.end()) {
        it = m_titleSizes.find(STATE_NORMAL);
    }
    if (it != m_titleSizes.end()) {
        return it->second;
    }
    return m_titleLabel != nullptr ? m_titleLabel->getFontSize() : 0.0f;
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, State state) {
    auto it = m_backgrounds.find(state);
    if (it != m_backgrounds.end()) {
        // The sprite on show is detached and forgotten before its release, so the next layout does
        // not compare against or remove a sprite that may be gone.
        if (it->second == m_currentBackground) {
            removeChild(m_currentBackground, true);
            m_currentBackground = nullptr;
        }
        it->second->release();
        m_backgrounds.erase(it);
    }
    if (sprite != nullptr) {
        sprite->retain();
        m_backgrounds[state] = sprite;
    }
    needsLayout();
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(State state) const {
    auto it = m_backgrounds.find(state);
    if (it != m_backgrounds.end()) {
        return it->second;
    }
    it = m_backgrounds.find(STATE_NORMAL);
    return it != m_backgrounds.end() ? it->second : nullptr;
}

void ControlButton::setPreferredSize(const Size& size) {
    m_preferredSize = size;
    needsLayout();
}

// The button's own layout comes first, so the title has its final size, text and colour before its
// hold is lifted. With nothing pending, only the title is released.
void ControlButton::releaseLayout() {
    m_layoutHeld = false;
    if (m_layoutPending) {
        layoutNow();
    }
    if (m_titleHeld) {
        m_titleHeld = false;
        m_titleLabel->releaseLayout();
    }
}

const Size& ControlButton::getContentSize() const {
    if (m_layoutPending) {
        // A held button must still report a true size, so the pending layout runs here. The hold
        // itself stays: the next setter makes a layout pending again.
        const_cast<ControlButton*>(this)->layoutNow();
    }
    return Control::getContentSize();
}

void ControlButton::needsLayout() {
    if (m_layoutHeld) {
        m_layoutPending = true;
        return;
    }
    layoutNow();
}

void ControlButton::layoutNow() {
    // Cleared first, because getContentSize starts a layout while this is set and a call to it
    // from within the layout would recurse.
    m_layoutPending = false;
    // Setters may ask for a layout before init has made the title; their values are stored and
    // used by the layout at the end of init.
    if (m_titleLabel == nullptr) {
        return;
    }
    const State state = getState();
    m_titleLabel->setFontSize(getTitleTTFSizeForState(state));
    m_titleLabel->setString(getTitleForState(state));
    m_titleLabel->setColor(getTitleColorForState(state));
    Scale9Sprite* background = getBackgroundSpriteForState(state);
    if (background != m_currentBackground) {
        if (m_currentBackground != nullptr) {
            // Removed without cleanup, since m_backgrounds still holds the sprite and a later
            // state may show it again.
            removeChild(m_currentBackground, false);
        }
        m_currentBackground = background;
        if (background != nullptr) {
            if (background->getParent() != nullptr) {
                background->removeFromParentAndCleanup(false);
            }
            addChild(background, 0);
        }
    }
    Size size = m_preferredSize;
    // Both sides of the preferred size must be positive, or neither is used: 100 x 0 falls back
    // too. The fallback covers background and title, so a 40 x 20 background with a 60 x 12 title
    // gives 60 x 20.
    if (size.width <= 0.0f || size.height <= 0.0f) {
        const Size label = m_titleLabel->getContentSize();
        size = background != nullptr ? background->getOriginalSize() : label;
        size.width = std::max(size.width, label.width);
        size.height = std::max(size.height, label.height);
    }
    setContentSize(size);
    if (background != nullptr) {
        background->setPreferredSize(size);
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        background->setPosition(size.width / 2.0f, size.height / 2.0f);
    }
    m_titleLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_titleLabel->setPosition(size.width / 2.0f, size.height / 2.0f);
}

void ControlButton::setLongTouchMode(bool on) {
    m_longTouch = on;
    if (!on) {
        stopRepeat();
    }
}

// The first repeat comes after LONG_TOUCH_DELAY, later ones every LONG_TOUCH_INTERVAL, until
// stopRepeat.
void ControlButton::startRepeat() {
    m_repeats = 0;
    schedule(
        kRepeatKey, [this](float) { repeatClick(); }, LONG_TOUCH_INTERVAL, Scheduler::REPEAT_FOREVER,
        LONG_TOUCH_DELAY);
}

void ControlButton::stopRepeat() {
    if (isScheduled(kRepeatKey)) {
        unschedule(kRepeatKey);
    }
}

void ControlButton::repeatClick() {
    // Counted so that ccTouchEnded can tell a long touch that has already clicked from a plain
    // tap. Repeats do not start the click lock.
    ++m_repeats;
    sendActionsForControlEvents(TOUCH_UP_INSIDE);
}

bool ControlButton::ccTouchBegan(Touch* touch) {
    // m_pushed turns away a second finger while the first is down.
    if (m_pushed || m_clickLocked || !isTouchInside(touch) || !isEnabled() || !hasVisibleParents()) {
        return false;
    }
    m_pushed = true;
    m_repeats = 0;
    setHighlighted(true);
    if (m_zoomOnTouchDown && !m_immovable) {
        setScale(1.1f);
    }
    // Started before TOUCH_DOWN is sent, so a handler that turns long touch off also stops this
    // timer.
    if (m_longTouch) {
        startRepeat();
    }
    sendActionsForControlEvents(TOUCH_DOWN);
    return true;
}

void ControlButton::ccTouchMoved(Touch* touch) {
    if (!m_pushed || !isEnabled() || isSelected()) {
        if (isHighlighted()) {
            setHighlighted(false);
        }
        return;
    }
    // The highlight records whether the last move was inside. Sliding out sends DRAG_EXIT once and
    // then DRAG_OUTSIDE; coming back sends DRAG_ENTER and then DRAG_INSIDE. Repeats stop on
    // leaving and do not start again on return.
    const bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(DRAG_ENTER);
    } else if (inside) {
        sendActionsForControlEvents(DRAG_INSIDE);
    } else if (isHighlighted()) {
        setHighlighted(false);
        stopRepeat();
        sendActionsForControlEvents(DRAG_EXIT);
    } else {
        sendActionsForControlEvents(DRAG_OUTSIDE);
    }
}

// Ends the push and undoes its looks before any event goes out. False means no push was running,
// so an end or cancel after onExit sends nothing.
bool ControlButton::letGo() {
    if (!m_pushed) {
        return false;
    }
    m_pushed = false;
    stopRepeat();
    setHighlighted(false);
    if (m_zoomOnTouchDown && !m_immovable) {
        setScale(1.0f);
    }
    return true;
}

void ControlButton::ccTouchEnded(Touch* touch) {
    if (!letGo()) {
        return;
    }
    if (isTouchInside(touch)) {
        // After three repeats the handlers have had three clicks, so the release adds no fourth.
        if (m_repeats == 0) {
            // Locked before the handlers run: if one takes the button off the scene, onExit can
            // still clear the lock.
            lockAfterClick();
            sendActionsForControlEvents(TOUCH_UP_INSIDE);
        }
    } else {
        sendActionsForControlEvents(TOUCH_UP_OUTSIDE);
    }
    m_repeats = 0;
}

void ControlButton::ccTouchCancelled(Touch*) {
    if (letGo()) {
        sendActionsForControlEvents(TOUCH_CANCEL);
    }
}

void ControlButton::onExit() {
    stopRepeat();
    m_pushed = false;
    // Leaving ends the delay, so a button shown again takes touches at once.
    unschedule(kUnlockKey);
    // The callback that would clear this flag has just been unscheduled, so it is cleared by hand.
    m_clickLocked = false;
    Control::onExit();
}

ControlButtonImmovable* ControlButtonImmovable::create() {
    auto* button = new ControlButtonImmovable();
    button->init();
    button->autorelease();
    return button;
}

ControlButtonImmovable* ControlButtonImmovable::create(LabelTTF* label, Scale9Sprite* background) {
    auto* button = new ControlButtonImmovable();
    button->initWithLabelAndBackgroundSprite(label, background);
    button->autorelease();
    return button;
}

ControlButtonImmovable* ControlButtonImmovable::create(const std::string& title, const std::string& fontName,
                                                       float fontSize) {
    // This is the class's own create(), which hides the base's, so the button made is a
    // ControlButtonImmovable.
    ControlButtonImmovable* button = create();
    button->getTitleLabel()->setFontName(fontName);
    button->getTitleLabel()->setFontSize(fontSize);
    button->setTitleForState(title, STATE_NORMAL);
    return button;
}

}  // namespace engine
