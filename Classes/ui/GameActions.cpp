/*
 * Implements the actions as small objects that the engine drives: create makes the action, stores
 * its parameters through an init method and hands it to the autorelease pool by finish. Actions
 * that tween from the target's current value read it in startWithTarget, and update(t) then
 * computes the value from start, end and t, not from the previous frame. Where a target class
 * matters, the cast is made in update, so on another kind of node the action runs its time without
 * effect. copy passes only the stored parameters to create, so a copy reads its own start value.
 */
#include "GameActions.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "CCBPParticleSystemExt.h"
#include "CCSpriteExtend.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleSystemQuad.h"

namespace {

// Keeps the concrete type, so each create returns its own class without a cast. The caller owns no
// reference: an action kept without being run must be retained before the pool drains.
template <class T>
T* finish(T* action) {
    action->autorelease();
    return action;
}

// Whether the text is a format with exactly one integer conversion (flags,
// width and precision allowed) and otherwise only literal text and "%%":
// anything else would make the formatter read an argument it was not given.
bool isOneIntegerFormat(const std::string& format) {
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            continue;
        }
        // Steps past the percent sign. A lone one at the end of the text leaves i at the size,
        // which the conversion test below rejects.
        ++i;
        if (i < format.size() && format[i] == '%') {
            continue;
        }
        // The order is printf's: flags, width, precision, conversion. Length modifiers and '*' are
        // not skipped, so "%ld" and "%*d" fail at the conversion test; both would make snprintf
        // read something other than the one int it is given.
        while (i < format.size() && std::strchr("-+ #0", format[i]) != nullptr) {
            ++i;
        }
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
            ++i;
        }
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
                ++i;
            }
        }
        if (i >= format.size() || std::strchr("dixXou", format[i]) == nullptr) {
            return false;
        }
        ++conversions;
    }
    // Plain text counts 0 and "%d/%d" counts 2, so both are refused, while "%03d%%" counts 1.
    return conversions == 1;
}

// Sets the opacity of the node's subtree, children first, depth first.
void fadeSubtree(engine::Node* node, uint8_t opacity) {
    for (engine::Node* child : node->getChildren()) {
        if (child == nullptr) {
            break;
        }
        fadeSubtree(child, opacity);
    }
    if (node->hasOpacity()) {
        node->setOpacity(opacity);
    }
}

}  // namespace

// --- CCCustomAction -----------------------------------------------------------

CCCustomAction* CCCustomAction::create(float duration, float endX, float endY, int channel) {
    CCCustomAction* action = new CCCustomAction();
    action->initWithDuration(duration, endX, endY, channel);
    return finish(action);
}

bool CCCustomAction::initWithDuration(float duration, float endX, float endY, int channel) {
    m_duration = duration;
    _endX = endX;
    _endY = endY;
    _channel = channel;
    return true;
}

void CCCustomAction::startWithTarget(engine::Node* target) {
    // The base start comes first, since it records the target that update works on.
    engine::ActionInterval::startWithTarget(target);
    if (target != nullptr && _channel >= 0 && _channel <= 3) {
        const engine::Vec2 pair = target->getCustomColorPair(_channel);
        _startX = pair.x;
        _startY = pair.y;
    }
    // The deltas spare update a subtraction: from 0.2 to 1.0 the delta is 0.8, and t = 0.5 gives
    // 0.6. With a null target or a channel outside 0 to 3 no start is read, and update returns
    // before using these.
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void CCCustomAction::update(float t) {
    if (m_target == nullptr || _channel < 0 || _channel > 3) {
        return;
    }
    m_target->setCustomColorPair(_channel, _startX + t * _deltaX, _startY + t * _deltaY);
}

CCCustomAction* CCCustomAction::copy() const {
    return create(m_duration, _endX, _endY, _channel);
}

// --- CCParticleRotation -------------------------------------------------------

CCParticleRotation* CCParticleRotation::create(float duration, bool value) {
    CCParticleRotation* action = new CCParticleRotation();
    action->initWithDuration(duration, value);
    return finish(action);
}

bool CCParticleRotation::initWithDuration(float duration, bool value) {
    m_duration = duration;
    _value = value;
    return true;
}

// The progress is ignored: the switch takes its full value from the first update on and is not
// blended.
void CCParticleRotation::update(float) {
    auto* particles = dynamic_cast<engine::ParticleSystemQuad*>(m_target);
    if (particles != nullptr) {
        particles->setRotationIsDir(_value);
    }
}

CCParticleRotation* CCParticleRotation::copy() const {
    return create(m_duration, _value);
}

// --- CCPositionSet ------------------------------------------------------------

CCPositionSet* CCPositionSet::create(const engine::Vec2& position) {
    CCPositionSet* action = new CCPositionSet();
    action->init(position);
    return finish(action);
}

bool CCPositionSet::init(const engine::Vec2& position) {
    _position = position;
    return true;
}

void CCPositionSet::update(float) {
    if (m_target != nullptr) {
        m_target->setPosition(_position);
    }
}

CCPositionSet* CCPositionSet::copy() const {
    return create(_position);
}

// The place the target had before is not stored, so reversing cannot bring it back.
CCPositionSet* CCPositionSet::reverse() const {
    return create(_position);
}

// --- CCLightColorAction -------------------------------------------------------

CCLightColorAction* CCLightColorAction::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    CCLightColorAction* action = new CCLightColorAction();
    action->initWithDuration(duration, r, g, b);
    return finish(action);
}

bool CCLightColorAction::initWithDuration(float duration, uint8_t r, uint8_t g, uint8_t b) {
    m_duration = duration;
    _to = engine::Color3B(r, g, b);
    return true;
}

void CCLightColorAction::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    // Another kind of target leaves _from as it was; update makes the same cast and then writes
    // nothing.
    if (auto* sprite = dynamic_cast<CCSpriteExtend*>(target)) {
        _from = sprite->getLightColor();
    }
}

void CCLightColorAction::update(float t) {
    auto* sprite = dynamic_cast<CCSpriteExtend*>(m_target);
    if (sprite == nullptr) {
        return;
    }
    // Works in float because the difference may be negative: from 200 to 100 at t = 0.25 gives 200
    // - 25 = 175. The cast to int drops the fraction, and t = 1 lands exactly on the end value.
    auto channel = [t](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(static_cast<int>(from + (float(to) - float(from)) * t));
    };
    sprite->setLightColor(
        engine::Color3B(channel(_from.r, _to.r), channel(_from.g, _to.g), channel(_from.b, _to.b)));
}

CCLightColorAction* CCLightColorAction::copy() const {
    return create(m_duration, _to.r, _to.g, _to.b);
}

// --- CCColorLevelAction -------------------------------------------------------

CCColorLevelAction* CCColorLevelAction::create(float duration, float level) {
    CCColorLevelAction* action = new CCColorLevelAction();
    action->initWithDuration(duration, level);
    return finish(action);
}

bool CCColorLevelAction::initWithDuration(float duration, float level) {
    m_duration = duration;
    _to = level;
    return true;
}

void CCColorLevelAction::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    if (auto* sprite = dynamic_cast<CCSpriteExtend*>(target)) {
        _from = sprite->getColorLevel();
    }
}

void CCColorLevelAction::update(float t) {
    // The level stays a float, so unlike the light colour it moves without being cut to whole
    // steps.
    if (auto* sprite = dynamic_cast<CCSpriteExtend*>(m_target)) {
        sprite->setColorLevel(_from + (_to - _from) * t);
    }
}

CCColorLevelAction* CCColorLevelAction::copy() const {
    return create(m_duration, _to);
}

// --- CCFadeInAlpha / CCFadeOutAlpha -------------------------------------------

CCFadeInAlpha* CCFadeInAlpha::create(float duration, uint8_t alpha) {
    CCFadeInAlpha* action = new CCFadeInAlpha();
    action->initWithDuration(duration, alpha);
    return finish(action);
}

bool CCFadeInAlpha::initWithDuration(float duration, uint8_t alpha) {
    m_duration = duration;
    _alpha = alpha;
    return true;
}

void CCFadeInAlpha::update(float t) {
    if (m_target != nullptr && m_target->hasOpacity()) {
        // The fade starts from 0 whatever opacity the target had: alpha 200 at t = 0.5 gives 100.
        // The mask keeps the low eight bits, so a product above 255 would wrap and not stop at
        // 255: 280 becomes 24.
        m_target->setOpacity(static_cast<uint8_t>(static_cast<int>(_alpha * t) & 0xFF));
    }
}

CCFadeInAlpha* CCFadeInAlpha::copy() const {
    return create(m_duration, _alpha);
}

// The two alpha fades reverse into each other with the same duration and alpha, so a fade up to
// 200 is undone by one from 200 to 0. They are sibling classes, hence the base return type.
engine::ActionInterval* CCFadeInAlpha::reverse() const {
    return CCFadeOutAlpha::create(m_duration, _alpha);
}

CCFadeOutAlpha* CCFadeOutAlpha::create(float duration, uint8_t alpha) {
    CCFadeOutAlpha* action = new CCFadeOutAlpha();
    action->initWithDuration(duration, alpha);
    return finish(action);
}

bool CCFadeOutAlpha::initWithDuration(float duration, uint8_t alpha) {
    m_duration = duration;
    _alpha = alpha;
    return true;
}

void CCFadeOutAlpha::update(float t) {
    if (m_target != nullptr && m_target->hasOpacity()) {
        // Starts from _alpha and not from the target's own opacity, so a target at another opacity
        // jumps at the first update. Alpha 200 at t = 0.25 gives 150.
        m_target->setOpacity(static_cast<uint8_t>(static_cast<int>(_alpha * (1.0f - t)) & 0xFF));
    }
}

CCFadeOutAlpha* CCFadeOutAlpha::copy() const {
    return create(m_duration, _alpha);
}

engine::ActionInterval* CCFadeOutAlpha::reverse() const {
    return CCFadeInAlpha::create(m_duration, _alpha);
}

// --- CCFadeInAll / CCFadeOutAll -----------------------------------------------

CCFadeInAll* CCFadeInAll::create(float duration) {
    CCFadeInAll* action = new CCFadeInAll();
    action->initWithDuration(duration);
    return finish(action);
}

bool CCFadeInAll::initWithDuration(float duration) {
    m_duration = duration;
    return true;
}

void CCFadeInAll::update(float t) {
    if (m_target != nullptr) {
        // One value goes to the whole subtree, so differences in opacity between its nodes are
        // lost: at t = 0.5 they all get int(127.5) = 127. The tree is walked anew on each update,
        // so a child added during the fade joins in.
        fadeSubtree(m_target, static_cast<uint8_t>(static_cast<int>(t * 255.0f)));
    }
}

CCFadeInAll* CCFadeInAll::copy() const {
    return create(m_duration);
}

CCFadeOutAll* CCFadeOutAll::create(float duration) {
    CCFadeOutAll* action = new CCFadeOutAll();
    action->initWithDuration(duration);
    return finish(action);
}

bool CCFadeOutAll::initWithDuration(float duration) {
    m_duration = duration;
    return true;
}

void CCFadeOutAll::update(float t) {
    if (m_target != nullptr) {
        // At t = 0.25 this gives int(191.25) = 191. At the end the nodes have opacity 0 but stay
        // in the tree; taking them away is left to whatever runs next.
        fadeSubtree(m_target, static_cast<uint8_t>(static_cast<int>((1.0f - t) * 255.0f)));
    }
}

CCFadeOutAll* CCFadeOutAll::copy() const {
    return create(m_duration);
}

// --- CCNumberAction -----------------------------------------------------------

CCNumberAction* CCNumberAction::create(float duration, int from, int to, const std::string& format) {
    CCNumberAction* action = new CCNumberAction();
    action->initWithDuration(duration, from, to, format);
    return finish(action);
}

bool CCNumberAction::initWithDuration(float duration, int from, int to, const std::string& format) {
    m_duration = duration;
    _from = from;
    _to = to;
    _delta = to - from;
    _format = format;
    return true;
}

void CCNumberAction::update(float t) {
    // The cast cuts toward zero, so the count lags behind the exact value in either direction:
    // from 10 to 0 at t = 0.55 the step is int(-5.5) = -5 and the label shows 5.
    const int value = _from + static_cast<int>(static_cast<float>(_delta) * t);
    char text[MAX_TEXT + 1];
    // The format is known only at run time, where snprintf cannot check it against its arguments,
    // so it is used only after passing this test.
    if (isOneIntegerFormat(_format)) {
        std::snprintf(text, sizeof text, _format.c_str(), value);
    } else {
        // A format that does not take exactly one integer shows the plain number.
        std::snprintf(text, sizeof text, "%d", value);
    }
    if (auto* bitmap = dynamic_cast<engine::LabelBMFont*>(m_target)) {
        bitmap->setString(text);
    } else if (auto* ttf = dynamic_cast<engine::LabelTTF*>(m_target)) {
        ttf->setString(text);
    }
}

CCNumberAction* CCNumberAction::copy() const {
    return create(m_duration, _from, _to, _format);
}

// --- CCParticleActive ---------------------------------------------------------

CCParticleActive* CCParticleActive::create(bool value) {
    CCParticleActive* action = new CCParticleActive();
    action->init(value);
    return finish(action);
}

bool CCParticleActive::init(bool value) {
    _value = value;
    return true;
}

void CCParticleActive::update(float) {
    if (auto* particles = dynamic_cast<CCBPParticleSystemExt*>(m_target)) {
        particles->setActive(_value);
    }
}

CCParticleActive* CCParticleActive::copy() const {
    return create(_value);
}

CCParticleActive* CCParticleActive::reverse() const {
    return create(!_value);
}

// --- CCSoundAction ------------------------------------------------------------

CCSoundAction* CCSoundAction::create(int soundId, float duration) {
    CCSoundAction* action = new CCSoundAction();
    action->initWithDuration(soundId, duration);
    return finish(action);
}

// The id comes before the duration, the reverse of the other timed actions here. int and float
// convert into each other silently, so swapped arguments would still compile.
bool CCSoundAction::initWithDuration(int soundId, float duration) {
    m_duration = duration;
    _soundId = soundId;
    return true;
}

void CCSoundAction::update(float t) {
    // Earlier updates do nothing, so an action stopped before its end plays no sound.
    if (t >= 1.0f) {
        ZovGuiManager::registry()->getServices()->playEffect(_soundId);
    }
}

CCSoundAction* CCSoundAction::copy() const {
    return create(_soundId, m_duration);
}
