#pragma once
// A full-window container node: the usual parent of a screen's panels. With
// touches enabled it registers itself with the touch dispatcher as a targeted
// delegate (priority 0 and not swallowing unless set otherwise) while it is on
// the running scene. With the keypad enabled it receives the back and menu
// keys from the director's keypad dispatcher while on the running scene.
// A script touch handler (a Lua function) answers the layer's touches:
// called with the event ("began", "moved", "ended", "cancelled") and the
// location x, y in design points; its answer to "began" claims the touch.
#include "engine/input/KeypadDelegate.h"
#include "engine/nodes/Node.h"

namespace engine {

class Layer : public Node, public KeypadDelegate {
  public:
    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Takes effect at once when registered.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    // Called while touches are enabled and the layer enters; overriders
    // register with the dispatcher as they please. With a script handler the
    // handler's priority and swallowing are used.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

    // Kept for the layer's users; the stand-in dispatches every layer one
    // touch at a time (targeted).
    enum TouchMode { TOUCHES_ALL_AT_ONCE = 0, TOUCHES_ONE_BY_ONE = 1 };
    void setTouchMode(TouchMode mode) { m_touchMode = mode; }
    TouchMode getTouchMode() const { return m_touchMode; }

    // Takes effect at once when the layer is on stage.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    // No accelerometer exists here: the flag is only kept.
    void setAccelerometerEnabled(bool enabled) { m_accelerometerEnabled = enabled; }
    bool isAccelerometerEnabled() const { return m_accelerometerEnabled; }

    // `handler` is a function reference of the Lua engine (referenceFunction);
    // the layer owns it from here and releases it when replaced or destroyed.
    virtual void registerScriptTouchHandler(int handler, bool multiTouch = false, int priority = 0,
                                            bool swallowsTouches = false);
    virtual void unregisterScriptTouchHandler();
    int getScriptTouchHandler() const { return m_scriptTouchHandler; }
    ~Layer() override;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

  protected:
    Layer() = default;

  private:
    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    bool m_swallowsTouches = false;
    TouchMode m_touchMode = TOUCHES_ALL_AT_ONCE;
    bool m_keypadEnabled = false;
    bool m_accelerometerEnabled = false;
    int m_scriptTouchHandler = 0;  // 0: none
    int m_scriptPriority = 0;
    bool m_scriptSwallows = false;

    bool scriptTouch(const char* event, Touch* touch);
};

}  // namespace engine
