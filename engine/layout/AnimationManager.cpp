#include "engine/layout/AnimationManager.h"

#include <algorithm>
#include <set>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"

namespace engine {
namespace {
KeyframeExtensionHook* g_hook = nullptr;

bool tweenable(const std::string& name) {
    return name == "position" || name == "scale" || name == "rotation" || name == "opacity" ||
           name == "color";
}

bool known(const std::string& name) {
    return tweenable(name) || name == "visible" || name == "displayFrame";
}

// A linear tween of the numbers of a known property, from the node's value
// when it starts to the end value.
class KeyframeTween : public ActionInterval {
  public:
    static KeyframeTween* create(float duration, const std::string& property, const PropValue& to) {
        auto* action = new KeyframeTween(duration, property, to);
        action->autorelease();
        return action;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        if (!AnimationManager::readKnownProperty(target, m_property, &m_from)) {
            m_from = m_to;
        }
    }
    void update(float t) override {
        if (m_target == nullptr) {
            return;
        }
        PropValue value = m_to;
        for (size_t i = 0; i < value.numbers.size() && i < m_from.numbers.size(); ++i) {
            value.numbers[i] = m_from.numbers[i] + (m_to.numbers[i] - m_from.numbers[i]) * t;
        }
        if (m_property == "opacity" || m_property == "color") {
            for (float& n : value.numbers) {
                n = static_cast<float>(static_cast<int>(n));
            }
        }
        AnimationManager::applyKnownProperty(m_target, m_property, value);
    }
    KeyframeTween* copy() const override { return create(m_duration, m_property, m_to); }

  private:
    KeyframeTween(float duration, std::string property, PropValue to)
        : ActionInterval(duration), m_property(std::move(property)), m_to(std::move(to)) {}
    std::string m_property;
    PropValue m_from;
    PropValue m_to;
};
}  // namespace

AnimationManager* AnimationManager::create() {
    auto* manager = new AnimationManager();
    manager->autorelease();
    return manager;
}

AnimationManager::~AnimationManager() {
    for (Node* node : m_retained) {
        node->release();
    }
}

void AnimationManager::setExtensionHook(KeyframeExtensionHook* hook) {
    g_hook = hook;
}

KeyframeExtensionHook* AnimationManager::getExtensionHook() {
    return g_hook;
}

void AnimationManager::addSequence(const Sequence& sequence) {
    m_sequences.push_back(sequence);
}

AnimationManager::Sequence* AnimationManager::findSequence(const std::string& name) {
    for (Sequence& sequence : m_sequences) {
        if (sequence.name == name) {
            return &sequence;
        }
    }
    return nullptr;
}

const AnimationManager::Sequence* AnimationManager::sequenceById(int id) const {
    for (const Sequence& sequence : m_sequences) {
        if (sequence.id == id) {
            return &sequence;
        }
    }
    return nullptr;
}

int AnimationManager::getSequenceId(const std::string& name) const {
    for (const Sequence& sequence : m_sequences) {
        if (sequence.name == name) {
            return sequence.id;
        }
    }
    return -1;
}

float AnimationManager::getSequenceDuration(const std::string& name) const {
    const Sequence* sequence = sequenceById(getSequenceId(name));
    return sequence != nullptr ? sequence->duration : 0.0f;
}

void AnimationManager::addTrack(Node* node, int sequenceId, const std::string& property,
                                std::vector<Keyframe> keyframes) {
    if (node == nullptr || keyframes.empty()) {
        return;
    }
    if (std::find(m_nodes.begin(), m_nodes.end(), node) == m_nodes.end()) {
        m_nodes.push_back(node);
        if (node != m_root) {
            node->retain();
            m_retained.push_back(node);
        }
    }
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    m_tracks[node][sequenceId][property] = std::move(keyframes);
}

void AnimationManager::setBaseValue(Node* node, const std::string& property, const PropValue& value) {
    m_baseValues[node][property] = value;
}

bool AnimationManager::applyKnownProperty(Node* node, const std::string& name, const PropValue& value) {
    if (name == "position") {
        node->setPosition(value.asPoint());
    } else if (name == "scale") {
        node->setScaleX(value.asScale().x);
        node->setScaleY(value.asScale().y);
    } else if (name == "rotation") {
        node->setRotation(value.asFloat());
    } else if (name == "opacity") {
        node->setOpacity(value.asByte());
    } else if (name == "color") {
        node->setColor(value.asColor());
    } else if (name == "visible") {
        node->setVisible(value.asBool());
    } else if (name == "displayFrame") {
        if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            sprite->setDisplayFrameWithName(value.text);
        }
    } else {
        return false;
    }
    return true;
}

bool AnimationManager::readKnownProperty(Node* node, const std::string& name, PropValue* value) {
    PropValue v;
    if (name == "position") {
        v.type = PropValue::Type::Point;
        v.numbers = {node->getPosition().x, node->getPosition().y};
    } else if (name == "scale") {
        v.type = PropValue::Type::Scale;
        v.numbers = {node->getScaleX(), node->getScaleY()};
    } else if (name == "rotation") {
        v.type = PropValue::Type::Float;
        v.numbers = {node->getRotation()};
    } else if (name == "opacity") {
        v.type = PropValue::Type::Byte;
        v.numbers = {static_cast<float>(node->getOpacity())};
    } else if (name == "color") {
        v.type = PropValue::Type::Color;
        v.numbers = {float(node->getColor().r), float(node->getColor().g), float(node->getColor().b)};
    } else if (name == "visible") {
        v.type = PropValue::Type::Bool;
        v.numbers = {node->isVisible() ? 1.0f : 0.0f};
    } else {
        return false;
    }
    *value = std::move(v);
    return true;
}

void AnimationManager::runAnimationsForSequenceNamed(const std::string& name) {
    runAnimationsForSequenceNamedTweenDuration(name, 0.0f);
}

void AnimationManager::runAnimationsForSequenceNamedTweenDuration(const std::string& name, float tween) {
    const int id = getSequenceId(name);
    if (id == -1) {
        EngineLog::log("layout timeline: no sequence named %s", name.c_str());
        return;
    }
    runAnimationsForSequenceIdTweenDuration(id, tween);
}

void AnimationManager::stopTimeline() {
    for (Node* node : m_nodes) {
        while (node->getActionByTag(TIMELINE_TAG) != nullptr) {
            node->stopActionByTag(TIMELINE_TAG);
        }
    }
    if (m_root != nullptr) {
        while (m_root->getActionByTag(TIMELINE_TAG) != nullptr) {
            m_root->stopActionByTag(TIMELINE_TAG);
        }
        // The completion of the sequence that is ending now finishes by itself.
        if (!m_inCompletion) {
            while (m_root->getActionByTag(COMPLETION_TAG) != nullptr) {
                m_root->stopActionByTag(COMPLETION_TAG);
            }
        }
    }
}

void AnimationManager::setFirstFrame(Node* node, const std::string& property, const PropValue& value,
                                     float tween) {
    if (known(property)) {
        if (tween > 0.0f && tweenable(property)) {
            Action* action = KeyframeTween::create(tween, property, value);
            action->setTag(TIMELINE_TAG);
            node->runAction(action);
        } else {
            applyKnownProperty(node, property, value);
        }
        return;
    }
    if (g_hook != nullptr) {
        g_hook->setAnimatedProperty(property, node, value, tween);
    } else {
        EngineLog::log("layout timeline: no keyframe hook for property %s", property.c_str());
    }
}

Action* AnimationManager::spanAction(Node* node, const std::string& property, const Keyframe& start,
                                     const Keyframe& end) {
    const float span = std::max(0.0f, end.time - start.time);
    if (known(property)) {
        if (tweenable(property) && start.easing != Keyframe::Easing::Instant) {
            return KeyframeTween::create(span, property, end.value);
        }
        const PropValue value = end.value;
        const std::string name = property;
        return engine::Sequence::create({DelayTime::create(span), CallFunc::create([node, name, value] {
                                             applyKnownProperty(node, name, value);
                                         })});
    }
    Action* action = g_hook != nullptr ? g_hook->getAction(&start, end, property, node) : nullptr;
    auto* timed = dynamic_cast<FiniteTimeAction*>(action);
    // Without an action the span still takes its time, so later spans keep theirs.
    return timed != nullptr ? timed : DelayTime::create(span);
}

void AnimationManager::runTrack(Node* node, const std::string& property,
                                const std::vector<Keyframe>& keyframes, float tween) {
    setFirstFrame(node, property, keyframes.front().value, tween);
    if (keyframes.size() < 2) {
        return;
    }
    std::vector<FiniteTimeAction*> steps;
    const float first = keyframes.front().time + tween;
    if (first > 0.0f) {
        steps.push_back(DelayTime::create(first));
    }
    for (size_t i = 0; i + 1 < keyframes.size(); ++i) {
        if (auto* step =
                dynamic_cast<FiniteTimeAction*>(spanAction(node, property, keyframes[i], keyframes[i + 1]))) {
            steps.push_back(step);
        }
    }
    Action* sequence = engine::Sequence::create(steps);
    sequence->setTag(TIMELINE_TAG);
    node->runAction(sequence);
}

void AnimationManager::runAnimationsForSequenceIdTweenDuration(int id, float tween) {
    const Sequence* sequence = sequenceById(id);
    if (sequence == nullptr || m_root == nullptr) {
        EngineLog::log("layout timeline: no sequence with id %d", id);
        return;
    }
    tween = std::max(0.0f, tween);
    stopTimeline();
    // The manager may lose its last owner in a callback.
    retain();
    for (Node* node : m_nodes) {
        std::set<std::string> animated;
        auto nodeTracks = m_tracks.find(node);
        if (nodeTracks != m_tracks.end()) {
            auto tracks = nodeTracks->second.find(id);
            if (tracks != nodeTracks->second.end()) {
                for (const auto& track : tracks->second) {
                    animated.insert(track.first);
                    runTrack(node, track.first, track.second, tween);
                }
            }
        }
        auto bases = m_baseValues.find(node);
        if (bases != m_baseValues.end()) {
            for (const auto& base : bases->second) {
                if (animated.count(base.first) == 0) {
                    setFirstFrame(node, base.first, base.second, tween);
                }
            }
        }
    }
    auto channel = [this](std::vector<FiniteTimeAction*> steps) {
        if (!steps.empty()) {
            Action* action = engine::Sequence::create(steps);
            action->setTag(TIMELINE_TAG);
            m_root->runAction(action);
        }
    };
    std::vector<FiniteTimeAction*> callbacks;
    float last = 0.0f;
    for (const Callback& callback : sequence->callbacks) {
        callbacks.push_back(DelayTime::create(std::max(0.0f, callback.time - last)));
        last = std::max(last, callback.time);
        CallFuncHandler handler = callback.handler;
        Node* root = m_root;
        if (handler) {
            callbacks.push_back(CallFunc::create([handler, root] { handler(root); }));
        }
    }
    channel(callbacks);
    std::vector<FiniteTimeAction*> sounds;
    last = 0.0f;
    for (const Sound& sound : sequence->sounds) {
        sounds.push_back(DelayTime::create(std::max(0.0f, sound.time - last)));
        last = std::max(last, sound.time);
        const std::string name = sound.name;
        sounds.push_back(CallFunc::create([name] {
            if (g_hook != nullptr) {
                g_hook->playEffect(name);
            }
        }));
    }
    channel(sounds);
    Action* completion = engine::Sequence::create({DelayTime::create(sequence->duration + tween),
                                                   CallFunc::create([this, id] { sequenceCompleted(id); })});
    completion->setTag(COMPLETION_TAG);
    m_root->runAction(completion);
    m_running = sequence->name;
    release();
}

void AnimationManager::sequenceCompleted(int id) {
    const Sequence* sequence = sequenceById(id);
    if (sequence == nullptr) {
        return;
    }
    const std::string name = sequence->name;
    const int chained = sequence->chainedId;
    retain();
    m_running.clear();
    m_lastCompleted = name;
    m_inCompletion = true;
    if (chained != -1) {
        runAnimationsForSequenceIdTweenDuration(chained, 0.0f);
    }
    if (m_delegate != nullptr) {
        m_delegate->completedAnimationSequenceNamed(name.c_str());
    }
    m_inCompletion = false;
    release();
}

}  // namespace engine
