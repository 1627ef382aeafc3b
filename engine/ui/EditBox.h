#pragma once
// A one-line text field. The phone edits text in its own input dialog; here
// the test input API stands in for it: `testBeginEditing` opens the dialog
// (as a tap on the box does), `testTypeText` types into it and
// `testPressReturn` closes it; `touchDownAction` opens it from code, as the
// box's own touch-down action does. The delegate hears, in the device's order:
// editing began when the dialog opens (the dialog then shows the text as the
// delegate left it); on return the text changed (once,
// with the whole text), editing ended and return. Typed text beyond the
// maximum length (in characters, 0 = no limit) is cut off. A password box
// shows one '*' per character. The text is a label anchored at its left
// middle, 5 points from the box's left edge and at half its height, so it
// stays centred on the box's height whatever the box's size.
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/Control.h"

namespace engine {

class EditBox;
class LabelTTF;
class Scale9Sprite;

class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox* box) = 0;
};

class EditBox : public Control {
  public:
    enum class InputFlag {
        PASSWORD = 0,
        SENSITIVE = 1,
        INITIAL_CAPS_WORD = 2,
        INITIAL_CAPS_SENTENCE = 3,
        INITIAL_CAPS_ALL_CHARACTERS = 4
    };
    enum class InputMode {
        ANY = 0,
        EMAIL_ADDRESS = 1,
        NUMERIC = 2,
        PHONE_NUMBER = 3,
        URL = 4,
        DECIMAL = 5,
        SINGLE_LINE = 6
    };
    enum class ReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4 };

    // The background may be null.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    // What `create` runs: the game's own edit boxes derive from this class.
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeHolder; }
    void setMaxLength(int length) { m_maxLength = length < 0 ? 0 : length; }
    int getMaxLength() const { return m_maxLength; }
    void setInputFlag(InputFlag flag);
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    InputMode getInputMode() const { return m_inputMode; }
    void setReturnType(ReturnType type) { m_returnType = type; }
    ReturnType getReturnType() const { return m_returnType; }
    void setFontColor(const Color3B& color);
    // The font of the text the box shows.
    void setFont(const std::string& name, float size);
    const std::string& getFontName() const;
    float getFontSize() const;
    void setPlaceholderFontColor(const Color3B& color);
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }
    // What the box shows: the text (masked for passwords) or the placeholder.
    std::string getDisplayedText() const;
    bool isEditing() const { return m_editing; }
    // Opens the input dialog; false when editing already or the box is disabled.
    bool touchDownAction();

    // --- test input API (the device's input dialog) -----------------------
    // touchDownAction, as a tap on the box.
    bool testBeginEditing() { return touchDownAction(); }
    void testTypeText(const std::string& text);
    void testPressReturn();

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    // A new size stretches the background to it and keeps the text centred
    // on its height (5 points from the left), as the box was made.
    void setContentSize(const Size& size) override;

    ~EditBox() override;

  protected:
    EditBox() = default;

  private:
    void refreshLabel();

    std::string m_text;
    std::string m_placeHolder;
    std::string m_dialogText;
    int m_maxLength = 0;
    InputFlag m_inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    InputMode m_inputMode = InputMode::SINGLE_LINE;
    ReturnType m_returnType = ReturnType::DEFAULT;
    Color3B m_fontColor = Color3B(255, 255, 255);
    Color3B m_placeholderColor = Color3B(128, 128, 128);
    EditBoxDelegate* m_delegate = nullptr;
    LabelTTF* m_label = nullptr;           // a child
    Scale9Sprite* m_background = nullptr;  // retained; a child unless taken off, or null
    bool m_editing = false;
    bool m_pressed = false;
};

}  // namespace engine
