#pragma once
// The game's own actions beside CCShake: the tweens of the game's keyframe
// properties (custom colour pairs, particle switches), a counting label, a
// delayed sound, fades of a whole subtree, an instant placement, and the
// light colour, colour level and alpha tweens of shaded sprites. Each follows
// the engine's action contract (start, update(t) with t rising to exactly 1,
// stop) and copies itself with the same parameters; targets of the wrong kind
// are left unchanged.
#include <cstdint>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

// Tweens one of the target's four custom colour pairs (0 red, 1 green,
// 2 blue, 3 alpha) from its value at start to (end x, end y).
class CCCustomAction : public engine::ActionInterval {
  public:
    static CCCustomAction* create(float duration, float endX, float endY, int channel);
    bool initWithDuration(float duration, float endX, float endY, int channel);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    CCCustomAction* copy() const override;

  protected:
    CCCustomAction() = default;

  private:
    float _endX = 0.0f;
    float _startX = 0.0f;
    float _deltaX = 0.0f;
    float _endY = 0.0f;
    float _startY = 0.0f;
    float _deltaY = 0.0f;
    int _channel = 0;
};

// Sets a particle emitter's rotation-follows-direction switch on every frame
// of its span.
class CCParticleRotation : public engine::ActionInterval {
  public:
    static CCParticleRotation* create(float duration, bool value);
    bool initWithDuration(float duration, bool value);
    void update(float t) override;
    CCParticleRotation* copy() const override;

  protected:
    CCParticleRotation() = default;

  private:
    bool _value = false;
};

// Puts the target at a point at once; its reverse is an equal placement.
class CCPositionSet : public engine::ActionInstant {
  public:
    static CCPositionSet* create(const engine::Vec2& position);
    bool init(const engine::Vec2& position);
    void update(float t) override;
    CCPositionSet* copy() const override;
    CCPositionSet* reverse() const override;

  protected:
    CCPositionSet() = default;

  private:
    engine::Vec2 _position;
};

// Tweens a shaded sprite's light colour from its colour at start.
class CCLightColorAction : public engine::ActionInterval {
  public:
    static CCLightColorAction* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool initWithDuration(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    CCLightColorAction* copy() const override;

  protected:
    CCLightColorAction() = default;

  private:
    engine::Color3B _from;
    engine::Color3B _to;
};

// Tweens a shaded sprite's colour level from its level at start.
class CCColorLevelAction : public engine::ActionInterval {
  public:
    static CCColorLevelAction* create(float duration, float level);
    bool initWithDuration(float duration, float level);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    CCColorLevelAction* copy() const override;

  protected:
    CCColorLevelAction() = default;

  private:
    float _from = 0.0f;
    float _to = 0.0f;
};

// Opacity int(alpha * t) on a target that has an opacity.
class CCFadeInAlpha : public engine::ActionInterval {
  public:
    static CCFadeInAlpha* create(float duration, uint8_t alpha);
    bool initWithDuration(float duration, uint8_t alpha);
    void update(float t) override;
    CCFadeInAlpha* copy() const override;
    engine::ActionInterval* reverse() const override;

  protected:
    CCFadeInAlpha() = default;

  private:
    uint8_t _alpha = 0;
};

// Opacity int(alpha * (1 - t)) on a target that has an opacity.
class CCFadeOutAlpha : public engine::ActionInterval {
  public:
    static CCFadeOutAlpha* create(float duration, uint8_t alpha);
    bool initWithDuration(float duration, uint8_t alpha);
    void update(float t) override;
    CCFadeOutAlpha* copy() const override;
    engine::ActionInterval* reverse() const override;

  protected:
    CCFadeOutAlpha() = default;

  private:
    uint8_t _alpha = 0;
};

// Fades the target and every descendant that has an opacity together, from
// 0 to 255; nodes without one are skipped, their children are not.
class CCFadeInAll : public engine::ActionInterval {
  public:
    static CCFadeInAll* create(float duration);
    bool initWithDuration(float duration);
    void update(float t) override;
    CCFadeInAll* copy() const override;

  protected:
    CCFadeInAll() = default;
};

// The same from 255 to 0.
class CCFadeOutAll : public engine::ActionInterval {
  public:
    static CCFadeOutAll* create(float duration);
    bool initWithDuration(float duration);
    void update(float t) override;
    CCFadeOutAll* copy() const override;

  protected:
    CCFadeOutAll() = default;
};

// Counts a label (bitmap font or TTF) from one number to another, formatted
// with one integer placeholder into at most 31 characters (longer is cut).
class CCNumberAction : public engine::ActionInterval {
  public:
    static constexpr size_t MAX_TEXT = 31;
    static CCNumberAction* create(float duration, int from, int to, const std::string& format);
    bool initWithDuration(float duration, int from, int to, const std::string& format);
    void update(float t) override;
    CCNumberAction* copy() const override;

  protected:
    CCNumberAction() = default;

  private:
    int _from = 0;
    int _to = 0;
    int _delta = 0;
    std::string _format;
};

// Starts (true) or stops (false) a particle emitter's emission at once; its
// reverse switches the other way.
class CCParticleActive : public engine::ActionInstant {
  public:
    static CCParticleActive* create(bool value);
    bool init(bool value);
    void update(float t) override;
    CCParticleActive* copy() const override;
    CCParticleActive* reverse() const override;
    bool getValue() const { return _value; }

  protected:
    CCParticleActive() = default;

  private:
    bool _value = false;
};

// Plays one sound once its duration is over (the duration is the delay),
// through the UI services' playEffect (id, 1).
class CCSoundAction : public engine::ActionInterval {
  public:
    static CCSoundAction* create(int soundId, float duration);
    bool initWithDuration(int soundId, float duration);
    void update(float t) override;
    CCSoundAction* copy() const override;

  protected:
    CCSoundAction() = default;

  private:
    int _soundId = 0;
};
