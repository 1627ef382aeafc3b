/*
 * Shows either the text or the placeholder in a single label, which refreshLabel rewrites after a
 * change to what is shown. Editing works on a separate copy: touchDownAction fills m_dialogText
 * from the text, typing extends that copy, and testPressReturn stores it through setText before
 * the delegate hears of it. Typing and return do nothing unless editing has begun.
 */
#include "engine/ui/EditBox.h"

#include "engine/core/TextMetric.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"

namespace engine {
namespace {
constexpr float kTextPadding = 5.0f;
// Byte length of the first `chars` characters, counted as the text measure
// counts them.
size_t prefixBytes(const std::string& s, size_t chars) {
    size_t i = 0;
    for (size_t n = 0; n < chars && i < s.size(); ++n) {
        // Steps by whole characters, so a cut doesn't split one: for a one-byte character followed
        // by a two-byte one, chars = 2 gives 3 bytes.
        i += TextMetric::characterLength(s, i);
    }
    return i;
}
}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    box->initWithSizeAndBackgroundSprite(size, background);
    box->autorelease();
    return box;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    Control::init();
    if (background != nullptr) {
        background->setAnchorPoint(Vec2(0.0f, 0.0f));
        background->setPosition(0.0f, 0.0f);
        addChild(background, 0);
        // A reference besides the one held as a child, so m_background stays valid if the
        // background is taken off the box. The destructor gives it back.
        background->retain();
        m_background = background;
    }
    // The font follows the height given at creation: a box 30 high gets size 20. Later resizing
    // moves the label but leaves its font size alone.
    m_label = LabelTTF::create("", "Helvetica", size.height * 2.0f / 3.0f);
    m_label->setAnchorPoint(Vec2(0.0f, 0.5f));
    addChild(m_label, 1);
    // Comes after both children are stored, because the override sizes the background and places
    // the label.
    setContentSize(size);
    refreshLabel();
    return true;
}

EditBox::~EditBox() {
    if (m_background != nullptr) {
        m_background->release();
    }
}

void EditBox::setContentSize(const Size& size) {
    Control::setContentSize(size);
    // A background that was taken off the box is left at its size.
    if (m_background != nullptr && m_background->getParent() == this) {
        m_background->setPreferredSize(size);
    }
    if (m_label != nullptr) {
        m_label->setPosition(kTextPadding, size.height / 2.0f);
    }
}

void EditBox::setText(const std::string& text) {
    // The limit counts characters while substr counts bytes, hence the conversion. Text set during
    // editing is replaced by the dialog's copy on return.
    m_text = m_maxLength > 0 ? text.substr(0, prefixBytes(text, static_cast<size_t>(m_maxLength))) : text;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    m_placeHolder = text;
    refreshLabel();
}

void EditBox::setInputFlag(InputFlag flag) {
    m_inputFlag = flag;
    refreshLabel();
}

void EditBox::setFontColor(const Color3B& color) {
    m_fontColor = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    m_placeholderColor = color;
    refreshLabel();
}

std::string EditBox::getDisplayedText() const {
    if (m_text.empty()) {
        return m_placeHolder;
    }
    if (m_inputFlag == InputFlag::PASSWORD) {
        return std::string(TextMetric::length(m_text), '*');
    }
    return m_text;
}

void EditBox::refreshLabel() {
    if (m_label == nullptr) {
        return;
    }
    m_label->setString(getDisplayedText());
    // Must use the same test as getDisplayedText, or the placeholder would appear in the text's
    // colour.
    m_label->setColor(m_text.empty() ? m_placeholderColor : m_fontColor);
}

void EditBox::setFont(const std::string& name, float size) {
    if (m_label != nullptr) {
        m_label->setFontName(name);
        m_label->setFontSize(size);
    }
}

const std::string& EditBox::getFontName() const {
    static const std::string none;
    return m_label != nullptr ? m_label->getFontName() : none;
}

float EditBox::getFontSize() const {
    return m_label != nullptr ? m_label->getFontSize() : 0.0f;
}

bool EditBox::touchDownAction() {
    if (m_editing || !isEnabled()) {
        return false;
    }
    // Set before the delegate is called, so opening the box again from that callback is refused.
    m_editing = true;
    // The dialog opens on the text as the delegate leaves it when it hears
    // that editing began (it may clear a prompt).
    retain();
    // The reference taken above keeps the box alive if the delegate drops it, since m_dialogText
    // is still written afterwards.
    if (m_delegate != nullptr) {
        m_delegate->editBoxEditingDidBegin(this);
    }
    m_dialogText = m_text;
    release();
    return true;
}

void EditBox::testTypeText(const std::string& text) {
    if (!m_editing) {
        return;
    }
    m_dialogText += text;
    if (m_maxLength > 0) {
        // The limit covers the old text and the typed text together: with a limit of 5, "abc" plus
        // "def" becomes "abcde".
        m_dialogText = m_dialogText.substr(0, prefixBytes(m_dialogText, static_cast<size_t>(m_maxLength)));
    }
}

void EditBox::testPressReturn() {
    if (!m_editing) {
        return;
    }
    m_editing = false;
    // Holds the box through the callbacks, any of which may let go of it.
    retain();
    setText(m_dialogText);
    m_dialogText.clear();
    if (m_delegate != nullptr) {
        m_delegate->editBoxTextChanged(this, m_text);
        m_delegate->editBoxEditingDidEnd(this);
        m_delegate->editBoxReturn(this);
    }
    release();
}

bool EditBox::ccTouchBegan(Touch* touch) {
    m_pressed = isEnabled() && hasVisibleParents() && isTouchInside(touch);
    return m_pressed;
}

void EditBox::ccTouchEnded(Touch* touch) {
    if (m_pressed && isTouchInside(touch)) {
        touchDownAction();
    }
    m_pressed = false;
}

}  // namespace engine
