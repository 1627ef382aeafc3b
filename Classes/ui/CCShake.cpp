/*
 * Sets the target's position anew on each update as origin plus offset, so offsets never add up.
 * initWithDuration turns the strengths and the decay start into a fraction of the run and a rate
 * per second, which update reads; stop undoes the last offset.
 */
#include "CCShake.h"

#include <cfloat>
#include <cstdlib>

#include "engine/nodes/Node.h"

CCShake* CCShake::create(float duration, float strengthX, float strengthY, const engine::Vec2& origin,
                         int kind, float decayStart) {
    CCShake* action = new CCShake();
    action->initWithDuration(duration, strengthX, strengthY, origin, kind, decayStart);
    action->autorelease();
    return action;
}

bool CCShake::initWithDuration(float duration, float strengthX, float strengthY, const engine::Vec2& origin,
                               int kind, float decayStart) {
    // A shake of no time still runs one frame: the shortest interval there is.
    m_duration = duration > 0.0f ? duration : FLT_EPSILON;
    _origin = origin;
    _strengthX = strengthX;
    _strengthY = strengthY;
    _kind = kind;
    _lastDirection = 1;
    _flag = 0;
    _decayStart = decayStart;
    // With duration 1, decay start 0.5 and strength 10 the fraction is 0.5 and the rate 20. At t =
    // 0.75 the offset is 20 x 0.25 x 1 = 5, and just after 0.5 it is still about 10, so the
    // strength does not jump.
    if (decayStart > 0.0f && duration > decayStart) {
        _decayFraction = decayStart / duration;
        _decayRateX = strengthX / (duration - decayStart);
        _decayRateY = strengthY / (duration - decayStart);
    } else {
        // A fraction of 1 keeps update at full strength for t up to 1, so the zero rates are not
        // used there.
        _decayFraction = 1.0f;
        _decayRateX = 0.0f;
        _decayRateY = 0.0f;
    }
    return true;
}

void CCShake::update(float t) {
    const long drawn = _draw ? _draw() : lrand48();  // 0 .. 2^31 - 1
    int direction = static_cast<int>(static_cast<double>(drawn) / 2147483648.0 * 4.0);
    direction = direction < 0 ? 0 : (direction > 3 ? 3 : direction);  // a given draw out of range
    // A repeated draw takes the next direction; 3 wraps to 0.
    if (direction == _lastDirection) {
        direction = (direction + 1) % 4;
    }
    _lastDirection = direction;

    static const int kSigns[4][2] = {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    const float sx = static_cast<float>(kSigns[direction][0]);
    const float sy = static_cast<float>(kSigns[direction][1]);
    float dx;
    float dy;
    if (t > _decayFraction) {
        dx = sx * _decayRateX * (1.0f - t) * m_duration;
        dy = sy * _decayRateY * (1.0f - t) * m_duration;
    } else {
        dx = sx * _strengthX;
        dy = sy * _strengthY;
    }
    if (m_target != nullptr) {
        m_target->setPosition(engine::Vec2(_origin.x + dx, _origin.y + dy));
    }
}

void CCShake::stop() {
    if (m_target != nullptr) {
        m_target->setPosition(_origin);
    }
    engine::ActionInterval::stop();
}

CCShake* CCShake::copy() const {
    // create takes no generator, so it is handed over separately.
    CCShake* action = create(m_duration, _strengthX, _strengthY, _origin, _kind, _decayStart);
    action->setDraw(_draw);
    return action;
}

float CCShake::randStrength(float /*ignored*/, float a) {
    return static_cast<float>((drand48() * 2.0 - 1.0) * a);
}
