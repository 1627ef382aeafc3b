#pragma once
// A push button: a nine-slice background and a title per state. Touches:
// down inside raises TOUCH_DOWN (1) and highlights; moving raises the drag
// events; lifting the finger raises TOUCH_UP_INSIDE (32) inside the button
// or TOUCH_UP_OUTSIDE (64) outside it; a cancel raises TOUCH_CANCEL.
//
// Long-touch mode (a hook of the game's engine): a touch held inside the
// button for 0.8 s raises TOUCH_UP_INSIDE, and again every 0.05 s until the
// touch ends or leaves the button. A touch that repeated at least once raises
// no further TOUCH_UP_INSIDE when it is lifted, so every click is counted
// once. The repeat runs on the node's timer, so it follows the virtual clock.
//
// Re-enable delay (process-wide, `setCCControlButtonTime`, 0 by default):
// after a click (TOUCH_UP_INSIDE on lifting) a button takes no touch for that
// many seconds, on the node's timer, so a quick second tap is not a second
// click. Its enabled state is left as the game set it.
//
// A button may be made from a title label and a background of the caller's:
// the label stays the title label (a subclass keeps what it draws itself),
// its text, colour and font size become the normal state's.
//
// `ControlButtonImmovable` is the variant that stays where it is when
// pressed: it never zooms on touch down.
#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/Control.h"

namespace engine {

class LabelTTF;
class Scale9Sprite;

class ControlButton : public Control {
  public:
    static constexpr float LONG_TOUCH_DELAY = 0.8f;
    static constexpr float LONG_TOUCH_INTERVAL = 0.05f;

    static void setCCControlButtonTime(float seconds);
    static float getCCControlButtonTime();

    static ControlButton* create();
    // A button with a title in the given font and a background.
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
    // A button whose title label is `label` and whose normal background is
    // `background` (either may be null: a plain label, no background).
    static ControlButton* create(LabelTTF* label, Scale9Sprite* background);
    // A button like create()'s with its layout (title, background, size)
    // held from the start, for a reader that sets its properties and then
    // releases it: laid out once, then (or when its size is asked).
    static ControlButton* createHeld();
    bool init() override;
    bool initWithLabelAndBackgroundSprite(LabelTTF* label, Scale9Sprite* background);

    void setTitleForState(const std::string& title, State state);
    // The state's title, else the normal one.
    std::string getTitleForState(State state) const;
    void setTitleColorForState(const Color3B& color, State state);
    Color3B getTitleColorForState(State state) const;
    // The title label's font size in a state; a state without one takes the
    // normal state's, and with neither the label keeps the size it has.
    void setTitleTTFSizeForState(float size, State state);
    float getTitleTTFSizeForState(State state) const;
    // The state's background (retained), else the normal one; the button
    // shows the one of its current state.
    void setBackgroundSpriteForState(Scale9Sprite* sprite, State state);
    Scale9Sprite* getBackgroundSpriteForState(State state) const;
    Scale9Sprite* getBackgroundSprite() const { return m_currentBackground; }
    LabelTTF* getTitleLabel() const { return m_titleLabel; }

    // A zero size means "the background's own size".
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return m_preferredSize; }
    void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }

    void setLongTouchMode(bool on);
    bool isLongTouchMode() const { return m_longTouch; }
    bool isPushed() const { return m_pushed; }
    // Inside the re-enable delay after a click.
    bool isClickLocked() const { return m_clickLocked; }

    // While held, changes only mark the layout stale; release lays out once
    // if any came. The content size is asked of an up-to-date layout.
    void holdLayout() { m_layoutHeld = true; }
    void releaseLayout();
    bool isLayoutHeld() const { return m_layoutHeld; }
    const Size& getContentSize() const override;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;
    void onExit() override;

  protected:
    ControlButton() = default;
    ~ControlButton() override;
    void needsLayout() override;

    bool m_immovable = false;  // never zooms on touch down

  private:
    void startRepeat();
    void stopRepeat();
    // Ends a push (unhighlights, unzooms); false when the button was not pushed.
    bool letGo();
    void repeatClick();

    std::map<unsigned, std::string> m_titles;
    std::map<unsigned, Color3B> m_titleColors;
    std::map<unsigned, float> m_titleSizes;
    std::map<unsigned, Scale9Sprite*> m_backgrounds;  // retained
    Scale9Sprite* m_currentBackground = nullptr;      // a child
    LabelTTF* m_titleLabel = nullptr;                 // a child
    Size m_preferredSize;
    bool m_zoomOnTouchDown = true;
    bool m_pushed = false;
    bool m_longTouch = false;
    unsigned m_repeats = 0;
    bool m_clickLocked = false;

    void lockAfterClick();
    void layoutNow();

    bool m_layoutHeld = false;
    bool m_layoutPending = false;
    bool m_titleHeld = false;  // the title label was made held with the button
};

class ControlButtonImmovable : public ControlButton {
  public:
    static ControlButtonImmovable* create();
    static ControlButtonImmovable* create(const std::string& title, const std::string& fontName,
                                          float fontSize);
    static ControlButtonImmovable* create(LabelTTF* label, Scale9Sprite* background);

  protected:
    ControlButtonImmovable() { m_immovable = true; }
};

}  // namespace engine
