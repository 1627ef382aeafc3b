#pragma once
// Shakes its target around a fixed origin: each frame the target jumps to one
// of the four diagonals (never the one of the frame before) at full strength,
// and from the decay start on the strength falls linearly to 0 at the end.
// The stop puts the target back on the origin. The origin is a parameter, not
// the target's position at start: callers pass the scene's position or (0, 0).
// The direction is drawn from the C library's 48-bit generator unless the
// creator hands the shake a generator of its own (`setDraw`).
#include <functional>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Geometry.h"

class CCShake : public engine::ActionInterval {
  public:
    // kind is kept and copied but does not change the motion.
    static CCShake* create(float duration, float strengthX, float strengthY, const engine::Vec2& origin,
                           int kind, float decayStart);
    bool initWithDuration(float duration, float strengthX, float strengthY, const engine::Vec2& origin,
                          int kind, float decayStart);

    void update(float t) override;
    void stop() override;
    CCShake* copy() const override;

    // A draw of 0 .. 2^31 - 1 for each frame's direction; empty: lrand48.
    // Copies keep it.
    using Draw = std::function<long()>;
    void setDraw(Draw draw) { _draw = std::move(draw); }

    // A random value in [-a, a) from the C library's 48-bit generator.
    static float randStrength(float ignored, float a);

    int getLastDirection() const { return _lastDirection; }
    float getDecayFraction() const { return _decayFraction; }

  protected:
    CCShake() = default;

  private:
    Draw _draw;
    engine::Vec2 _origin;
    float _strengthX = 0.0f;
    float _strengthY = 0.0f;
    int _kind = 0;
    int _lastDirection = 0;
    unsigned char _flag = 0;
    float _decayStart = 0.0f;
    float _decayFraction = 0.0f;
    float _decayRateX = 0.0f;
    float _decayRateY = 0.0f;
};
