#pragma once
// An on-screen stick: a circular background and a thumb that follows the
// finger within the background's radius, turning the finger's angle into one
// of eight directions. Directions go to `sendDirection`, which an owner
// overrides to receive them (the base does nothing). Nothing in the game
// builds a stick yet, so it has no loader. Main thread only.
#include <string>

#include "Panel.h"

namespace engine {
class Sprite;
}

class JoyStick : public Panel {
    ZOV_PANEL(JoyStick, Panel)

  public:
    enum ActionDirection {
        DIRECTION_NONE = -1,
        DIRECTION_UP = 0,
        DIRECTION_UP_RIGHT = 1,
        DIRECTION_RIGHT = 2,
        DIRECTION_DOWN_RIGHT = 3,
        DIRECTION_DOWN = 4,
        DIRECTION_DOWN_LEFT = 5,
        DIRECTION_LEFT = 6,
        DIRECTION_UP_LEFT = 7,
    };
    static constexpr int kThumbTag = 0;
    static constexpr int kBackgroundTag = 1;
    static constexpr float kReturnSeconds = 0.08f;

    // A stick with both pictures set up (`joyStickInit`); null when init fails.
    static JoyStick* create(const std::string& normalThumb, const std::string& pressedThumb,
                            const std::string& background);

    // The background from its frame name (the stick is a square of its
    // larger side), centred and hidden, tag 1; the thumb from the normal
    // name on it, tag 0; centre and radius from the square.
    void joyStickInit(const std::string& normalThumb, const std::string& pressedThumb,
                      const std::string& background);
    // Shows the thumb and the background (whatever the argument); hides them.
    void startJoyStick(bool start);
    void stopJoyStick();

    // The angle from one point to another in radians (-pi to pi,
    // counter-clockwise from +x); no number (NaN) for a zero distance.
    static float getRad(const engine::Vec2& from, const engine::Vec2& to);
    // The point at a distance along an angle.
    static engine::Vec2 getAnglePosition(float distance, float angle);
    // One of the eight directions, or -1 for an angle that is no number.
    static ActionDirection getDirection(float angle);
    // The stick's outlet; the base does nothing.
    virtual void sendDirection(ActionDirection direction);

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

    bool isPressed() const { return _pressed; }
    const engine::Vec2& getCentre() const { return _centre; }
    float getRadius() const { return _radius; }
    engine::Sprite* getThumb() const;
    engine::Sprite* getBackground() const;

  private:
    bool _pressed = false;
    engine::Vec2 _centre;
    float _radius = 0.0f;
    std::string _normalThumb;
    std::string _pressedThumb;
};
