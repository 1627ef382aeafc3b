/*
 * Plays named keyframe sequences on nodes by turning stored tracks into actions. Tracks and base
 * values are kept per node in m_timelines, sorted so that a sequence's tracks lie together, and
 * m_nodes lists the timelines that have tracks. Starting a sequence stops the previous one, sets
 * first frames, runs each track's spans on its node, and runs callbacks, sounds and a completion
 * action on the root. The completion calls sequenceCompleted(), which may start a chained sequence
 * and then tells the delegate. Properties the engine does not know go to one extension hook shared
 * by all managers.
 */
#include "engine/layout/AnimationManager.h"

#include <algorithm>
#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"

namespace engine {
namespace {
// Not owned here: whoever sets the hook keeps it alive until it is replaced or set to null. Each
// use tests for null first.
KeyframeExtensionHook* g_hook = nullptr;

// The properties whose numbers can be blended. Visibility and display frame have no values in
// between, so they switch at the end of a span.
bool tweenable(KnownProperty property) {
    return property == KnownProperty::Position || property == KnownProperty::Scale ||
           property == KnownProperty::Rotation || property == KnownProperty::Opacity ||
           property == KnownProperty::Color;
}

bool known(KnownProperty property) {
    return property != KnownProperty::None;
}

// A linear tween of the numbers of a known property, from the node's value
// when it starts to the end value.
class KeyframeTween : public ActionInterval {
  public:
    static KeyframeTween* create(float duration, KnownProperty property, const PropValue& to) {
        auto* action = new KeyframeTween(duration, property, to);
        action->autorelease();
        return action;
    }
    // The start value is read when the action begins, not when it is created: a track's spans are
    // all created up front, and each must start from where the one before left the node.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        if (!AnimationManager::readKnownProperty(target, m_property, &m_from)) {
            // With no readable start value both ends are equal, so the tween holds the end value
            // throughout.
            m_from = m_to;
        }
    }
    void update(float t) override {
        if (m_target == nullptr) {
            return;
        }
        // Starting from the end value keeps its type and any numbers the start value lacks; the
        // loop blends just the numbers both have.
        PropValue value = m_to;
        for (size_t i = 0; i < value.numbers.size() && i < m_from.numbers.size(); ++i) {
            value.numbers[i] = m_from.numbers[i] + (m_to.numbers[i] - m_from.numbers[i]) * t;
        }
        // Opacity and colour move in whole steps, cut towards zero: from 255 to 0 at t = 0.5 gives
        // 127.5, applied as 127.
        if (m_property == KnownProperty::Opacity || m_property == KnownProperty::Color) {
            for (float& n : value.numbers) {
                n = static_cast<float>(static_cast<int>(n));
            }
        }
        AnimationManager::applyKnownProperty(m_target, m_property, value);
    }
    // The start value is not copied; the copy reads its own when it starts.
    KeyframeTween* copy() const override { return create(m_duration, m_property, m_to); }

  private:
    KeyframeTween(float duration, KnownProperty property, PropValue to)
        : ActionInterval(duration), m_property(property), m_to(std::move(to)) {}
    KnownProperty m_property;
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
    // Balances the retain made when a node got its first track. A node that was the root at that
    // moment was not retained and is not in this list.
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

// The pointer leads into m_sequences and may dangle once another sequence is added. With duplicate
// names the first one added is found, as in getSequenceId().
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

// The result -1 means no such name, so a sequence needs some other id to be started by name.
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

// Finds the node's timeline or appends an empty one. The reference is good until another timeline
// is appended, since that can move the vector's storage; code that outlasts that keeps an index
// instead.
AnimationManager::Timeline& AnimationManager::timelineOf(Node* node) {
    // The reader gives each node's tracks one after another: the last first.
    for (size_t i = m_timelines.size(); i-- > 0;) {
        if (m_timelines[i].node == node) {
            return m_timelines[i];
        }
    }
    m_timelines.push_back(Timeline{node, {}, {}});
    return m_timelines.back();
}

void AnimationManager::addTrack(Node* node, int sequenceId, const std::string& property,
                                std::vector<Keyframe> keyframes) {
    if (node == nullptr || keyframes.empty()) {
        return;
    }
    // A stable sort keeps keyframes of equal time in the order given, so the later one still ends
    // up applied last.
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    addTrack(node, sequenceId, property, std::make_shared<const std::vector<Keyframe>>(std::move(keyframes)));
}

// Adds the track, or replaces the keyframes when the node already has one for this sequence and
// property. The list is held by shared pointer, so one list in time order can serve many nodes
// without being copied.
void AnimationManager::addTrack(Node* node, int sequenceId, const std::string& property,
                                SharedKeyframes keyframes) {
    if (node == nullptr || keyframes == nullptr || keyframes->empty()) {
        return;
    }
    const auto earlier = [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; };
    if (!std::is_sorted(keyframes->begin(), keyframes->end(), earlier)) {
        // The shared list is const and other tracks may be using it, so the sorting happens in a
        // private copy.
        std::vector<Keyframe> sorted = *keyframes;
        std::stable_sort(sorted.begin(), sorted.end(), earlier);
        keyframes = std::make_shared<const std::vector<Keyframe>>(std::move(sorted));
    }
    Timeline& timeline = timelineOf(node);
    // The first track puts the timeline on the list that a run walks. A timeline with base values
    // alone is not on it and is passed over until a track arrives.
    if (timeline.tracks.empty()) {
        // Stored as an index because a pointer would not survive the growth of m_timelines.
        m_nodes.push_back(static_cast<size_t>(&timeline - m_timelines.data()));
        if (node != m_root) {
            node->retain();
            m_retained.push_back(node);
        }
    }
    auto& tracks = timeline.tracks;
    // Tracks are ordered by sequence id, then property name. runNodeTimeline() depends on this to
    // find a sequence's tracks as one unbroken range. The key carries a pointer to the name to
    // avoid copying the string.
    auto at = std::lower_bound(tracks.begin(), tracks.end(), std::make_pair(sequenceId, &property),
                               [](const Track& track, const std::pair<int, const std::string*>& key) {
                                   return track.sequenceId != key.first ? track.sequenceId < key.first
                                                                        : track.property < *key.second;
                               });
    if (at != tracks.end() && at->sequenceId == sequenceId && at->property == property) {
        at->keyframes = std::move(keyframes);
        return;
    }
    tracks.insert(at, Track{sequenceId, property, knownProperty(property), std::move(keyframes)});
}

namespace {
bool inTimeOrder(const SharedKeyframes& keyframes) {
    return std::is_sorted(keyframes->begin(), keyframes->end(),
                          [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// The properties readKnownProperty reads.
bool readable(KnownProperty property) {
    // Has to agree with the switch in readKnownProperty(): a property listed here gets a base
    // value read from the node when the set is applied.
    return property != KnownProperty::None && property != KnownProperty::DisplayFrame;
}
}  // namespace

// Builds tracks once for use on many nodes. It keeps the same order and the same
// replace-on-duplicate rule as addTrack(), which lets addTracks() copy the finished list onto an
// empty timeline as it stands.
void AnimationManager::TrackSet::add(int sequenceId, const std::string& property, SharedKeyframes keyframes) {
    if (keyframes == nullptr || keyframes->empty()) {
        return;
    }
    if (!inTimeOrder(keyframes)) {
        std::vector<Keyframe> sorted = *keyframes;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        keyframes = std::make_shared<const std::vector<Keyframe>>(std::move(sorted));
    }
    const KnownProperty known = knownProperty(property);
    auto at = std::lower_bound(m_tracks.begin(), m_tracks.end(), std::make_pair(sequenceId, &property),
                               [](const Track& track, const std::pair<int, const std::string*>& key) {
                                   return track.sequenceId != key.first ? track.sequenceId < key.first
                                                                        : track.property < *key.second;
                               });
    if (at != m_tracks.end() && at->sequenceId == sequenceId && at->property == property) {
        at->keyframes = std::move(keyframes);
    } else {
        m_tracks.insert(at, Track{sequenceId, property, known, std::move(keyframes)});
    }
    if (!readable(known)) {
        return;
    }
    // One base per property however many sequences animate it, sorted by name as setBaseValue()
    // expects.
    auto base = std::lower_bound(m_bases.begin(), m_bases.end(), property,
                                 [](const Base& b, const std::string& name) { return b.property < name; });
    if (base == m_bases.end() || base->property != property) {
        m_bases.insert(base, Base{property, known});
    }
}

// Records the node's present values as bases and gives it the set's tracks. Call it while the node
// still shows its resting state, since those values are what later sequences return it to.
void AnimationManager::addTracks(Node* node, const TrackSet& set) {
    if (node == nullptr || set.m_tracks.empty()) {
        return;
    }
    Timeline& timeline = timelineOf(node);
    if (!timeline.tracks.empty() || !timeline.bases.empty()) {
        // Merged one by one; reading a value changes nothing on the node, so
        // each property's base is read once.
        for (const TrackSet::Base& base : set.m_bases) {
            PropValue value;
            if (readKnownProperty(node, base.known, &value)) {
                // Replaces a base value already held for the property.
                setBaseValue(node, base.property, std::move(value));
            }
        }
        for (const Track& track : set.m_tracks) {
            addTrack(node, track.sequenceId, track.property, track.keyframes);
        }
        return;
    }
    // Nothing to merge with, so the lists are filled directly. The bases arrive in the set's name
    // order and stay sorted even when an unreadable one is left out.
    timeline.bases.reserve(set.m_bases.size());
    for (const TrackSet::Base& base : set.m_bases) {
        PropValue value;
        if (readKnownProperty(node, base.known, &value)) {
            timeline.bases.push_back(BaseValue{base.property, base.known, std::move(value)});
        }
    }
    // The tracks are copied but their keyframe lists are shared with the set.
    timeline.tracks = set.m_tracks;
    // The same registration addTrack() does for a first track, needed here because this path does
    // not go through it.
    m_nodes.push_back(static_cast<size_t>(&timeline - m_timelines.data()));
    if (node != m_root) {
        node->retain();
        m_retained.push_back(node);
    }
}

void AnimationManager::addSequences(const std::vector<Sequence>& sequences) {
    m_sequences.insert(m_sequences.end(), sequences.begin(), sequences.end());
}

// Takes the number of nodes still to come, not the total, and makes room for them on top of what
// is stored.
void AnimationManager::reserve(size_t nodes) {
    m_timelines.reserve(m_timelines.size() + nodes);
    m_nodes.reserve(m_nodes.size() + nodes);
    m_retained.reserve(m_retained.size() + nodes);
}

// Keeps one value per property, sorted by name; a second call for the same name replaces the
// value. A name the engine does not know is accepted and goes to the hook when a sequence runs.
void AnimationManager::setBaseValue(Node* node, const std::string& property, PropValue value) {
    auto& bases = timelineOf(node).bases;
    auto at =
        std::lower_bound(bases.begin(), bases.end(), property,
                         [](const BaseValue& base, const std::string& name) { return base.property < name; });
    if (at != bases.end() && at->property == property) {
        at->value = std::move(value);
        return;
    }
    bases.insert(at, BaseValue{property, knownProperty(property), std::move(value)});
}

// Names match exactly, including case. A new name must go under the case for its length, or it
// will be reported as None.
KnownProperty AnimationManager::knownProperty(const std::string& name) {
    // By length first: asked for every track and base value of every read.
    switch (name.size()) {
        case 5:
            return name == "scale"   ? KnownProperty::Scale
                   : name == "color" ? KnownProperty::Color
                                     : KnownProperty::None;
        case 7:
            return name == "opacity"   ? KnownProperty::Opacity
                   : name == "visible" ? KnownProperty::Visible
                                       : KnownProperty::None;
        case 8:
            return name == "position"   ? KnownProperty::Position
                   : name == "rotation" ? KnownProperty::Rotation
                                        : KnownProperty::None;
        case 12:
            return name == "displayFrame" ? KnownProperty::DisplayFrame : KnownProperty::None;
        default:
            return KnownProperty::None;
    }
}

bool AnimationManager::applyKnownProperty(Node* node, const std::string& name, const PropValue& value) {
    return applyKnownProperty(node, knownProperty(name), value);
}

bool AnimationManager::readKnownProperty(Node* node, const std::string& name, PropValue* value) {
    return readKnownProperty(node, knownProperty(name), value);
}

// The result says whether the property is one the engine handles, not whether the node changed.
// The node must not be null.
bool AnimationManager::applyKnownProperty(Node* node, KnownProperty property, const PropValue& value) {
    switch (property) {
        case KnownProperty::Position:
            node->setPosition(value.asPoint());
            return true;
        case KnownProperty::Scale:
            node->setScaleX(value.asScale().x);
            node->setScaleY(value.asScale().y);
            return true;
        case KnownProperty::Rotation:
            node->setRotation(value.asFloat());
            return true;
        case KnownProperty::Opacity:
            node->setOpacity(value.asByte());
            return true;
        case KnownProperty::Color:
            node->setColor(value.asColor());
            return true;
        case KnownProperty::Visible:
            node->setVisible(value.asBool());
            return true;
        case KnownProperty::DisplayFrame:
            // A node that is not a sprite is left alone, yet the property still counts as handled.
            if (auto* sprite = dynamic_cast<Sprite*>(node)) {
                sprite->setDisplayFrameWithName(value.text);
            }
            return true;
        case KnownProperty::None:
            break;
    }
    return false;
}

// Writes to value only on success. The numbers are in the order applyKnownProperty() takes them
// back, so a value read here can be applied later to restore the node.
bool AnimationManager::readKnownProperty(Node* node, KnownProperty property, PropValue* value) {
    PropValue v;
    switch (property) {
        case KnownProperty::Position:
            v.type = PropValue::Type::Point;
            v.numbers = {node->getPosition().x, node->getPosition().y};
            break;
        case KnownProperty::Scale:
            v.type = PropValue::Type::Scale;
            v.numbers = {node->getScaleX(), node->getScaleY()};
            break;
        case KnownProperty::Rotation:
            v.type = PropValue::Type::Float;
            v.numbers = {node->getRotation()};
            break;
        case KnownProperty::Opacity:
            v.type = PropValue::Type::Byte;
            v.numbers = {static_cast<float>(node->getOpacity())};
            break;
        case KnownProperty::Color:
            v.type = PropValue::Type::Color;
            v.numbers = {float(node->getColor().r), float(node->getColor().g), float(node->getColor().b)};
            break;
        case KnownProperty::Visible:
            v.type = PropValue::Type::Bool;
            v.numbers = {node->isVisible() ? 1.0f : 0.0f};
            break;
        case KnownProperty::DisplayFrame:
        case KnownProperty::None:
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
        // Returns before anything is stopped, so a sequence already playing carries on.
        return;
    }
    runAnimationsForSequenceIdTweenDuration(id, tween);
}

void AnimationManager::stopTimeline() {
    for (size_t index : m_nodes) {
        Node* node = m_timelines[index].node;
        // A node carries one tagged action per running track, and perhaps a first-frame tween for
        // each, so stopping repeats until none is left.
        while (node->getActionByTag(TIMELINE_TAG) != nullptr) {
            node->stopActionByTag(TIMELINE_TAG);
        }
    }
    // The root is handled separately because it carries the callback and sound channels even when
    // it has no tracks of its own.
    if (m_root != nullptr) {
        while (m_root->getActionByTag(TIMELINE_TAG) != nullptr) {
            m_root->stopActionByTag(TIMELINE_TAG);
        }
        // The completion of the sequence that is ending now finishes by itself.
        if (!m_inCompletion) {
            // Without this the replaced sequence would still report its completion and start its
            // chained one.
            while (m_root->getActionByTag(COMPLETION_TAG) != nullptr) {
                m_root->stopActionByTag(COMPLETION_TAG);
            }
        }
    }
}

// Brings a property to its starting value, at once or over the tween time. A property that cannot
// be blended is set at once even with a tween. For an unknown property the hook receives the tween
// time and decides what to do with it.
void AnimationManager::setFirstFrame(Node* node, const std::string& property, KnownProperty known,
                                     const PropValue& value, float tween) {
    // Qualified because the parameter of the same name hides the function.
    if (engine::known(known)) {
        if (tween > 0.0f && tweenable(known)) {
            Action* action = KeyframeTween::create(tween, known, value);
            // The tag lets stopTimeline() find the tween when another sequence starts.
            action->setTag(TIMELINE_TAG);
            node->runAction(action);
        } else {
            applyKnownProperty(node, known, value);
        }
        return;
    }
    if (g_hook != nullptr) {
        g_hook->setAnimatedProperty(property, node, value, tween);
    } else {
        EngineLog::log("layout timeline: no keyframe hook for property %s", property.c_str());
    }
}

// Makes the action that takes a property from one keyframe to the next and lasts exactly the time
// between them, so that a track's spans can be played end to end.
Action* AnimationManager::spanAction(Node* node, const std::string& property, KnownProperty known,
                                     const Keyframe& start, const Keyframe& end) {
    const float span = std::max(0.0f, end.time - start.time);
    if (engine::known(known)) {
        // The start keyframe's easing governs the span. For a known property, anything other than
        // Instant gives the linear tween.
        if (tweenable(known) && start.easing != Keyframe::Easing::Instant) {
            return KeyframeTween::create(span, known, end.value);
        }
        // Copied so the callback does not depend on the keyframe list still being there when it
        // fires.
        const PropValue value = end.value;
        // Holds the old value for the whole span, then switches: with keyframes at 1 and 3 seconds
        // nothing changes for 2 seconds and the new value appears at 3.
        return engine::Sequence::create({DelayTime::create(span), CallFunc::create([node, known, value] {
                                             applyKnownProperty(node, known, value);
                                         })});
    }
    Action* action = g_hook != nullptr ? g_hook->getAction(&start, end, property, node) : nullptr;
    // A null action, or one without a duration, gives null here and is replaced by a plain delay.
    auto* timed = dynamic_cast<FiniteTimeAction*>(action);
    // Without an action the span still takes its time, so later spans keep theirs.
    return timed != nullptr ? timed : DelayTime::create(span);
}

void AnimationManager::runTrack(Node* node, const Track& track, float tween) {
    const std::vector<Keyframe>& keyframes = *track.keyframes;
    const std::string& property = track.property;
    // The first keyframe's value shows from the start of the run, even if its time is later.
    setFirstFrame(node, property, track.known, keyframes.front().value, tween);
    // A single keyframe has no span to play; setting its value was all there is to do.
    if (keyframes.size() < 2) {
        return;
    }
    std::vector<FiniteTimeAction*> steps;
    // Spans wait for the tween as well as for the first keyframe's time. With keyframes at 0.5 and
    // 1.5 and a tween of 0.2 the delay is 0.7 and the span ends at 1.7, which is its own time plus
    // the tween.
    const float first = keyframes.front().time + tween;
    if (first > 0.0f) {
        steps.push_back(DelayTime::create(first));
    }
    for (size_t i = 0; i + 1 < keyframes.size(); ++i) {
        if (auto* step = dynamic_cast<FiniteTimeAction*>(
                spanAction(node, property, track.known, keyframes[i], keyframes[i + 1]))) {
            steps.push_back(step);
        }
    }
    // Qualified because inside this class the plain name means the manager's own Sequence struct.
    Action* sequence = engine::Sequence::create(steps);
    sequence->setTag(TIMELINE_TAG);
    node->runAction(sequence);
}

// One node's tracks of the sequence, and its base values for the properties
// the sequence does not animate.
void AnimationManager::runNodeTimeline(size_t index, int id, float tween) {
    // By index: the extension hook, called for properties the engine
    // does not know, may add tracks; known ones only set the node.
    Node* node = m_timelines[index].node;
    // The range [first, last) holds this sequence's tracks: with track ids 1, 1, 2, 2, 5 and id 2
    // it is 2 to 4. An id without tracks gives an empty range, and the node then just returns to
    // its base values.
    size_t first = 0;
    size_t last = 0;
    {
        const auto& tracks = m_timelines[index].tracks;
        first = static_cast<size_t>(
            std::lower_bound(tracks.begin(), tracks.end(), id,
                             [](const Track& track, int key) { return track.sequenceId < key; }) -
            tracks.begin());
        last = first;
        while (last < tracks.size() && tracks[last].sequenceId == id) {
            ++last;
        }
    }
    for (size_t i = first; i < last; ++i) {
        const Track& track = m_timelines[index].tracks[i];
        // A known property does not reach the hook, so nothing can move the stored track while it
        // is in use.
        if (known(track.known)) {
            runTrack(node, track, tween);
        } else {
            // The hook may add tracks and so move the storage; a reference into it would then
            // dangle, but the copy stays good.
            const Track copy = track;
            runTrack(node, copy, tween);
        }
    }
    // Without this step a property changed by an earlier sequence would keep that value through
    // this one. If the sequence animates position and there are bases for position and opacity,
    // opacity alone is put back.
    for (size_t b = 0; b < m_timelines[index].bases.size(); ++b) {
        const auto& tracks = m_timelines[index].tracks;
        const BaseValue& base = m_timelines[index].bases[b];
        bool animated = false;
        for (size_t i = first; i < last && !animated; ++i) {
            animated = tracks[i].property == base.property;
        }
        if (animated) {
            continue;
        }
        if (known(base.known)) {
            setFirstFrame(node, base.property, base.known, base.value, tween);
        } else {
            // Copied for the same reason as a hook-driven track above.
            const BaseValue copy = base;
            setFirstFrame(node, copy.property, copy.known, copy.value, tween);
        }
    }
}

// The sequence's callbacks and its sounds, each a channel of delays on the
// root.
void AnimationManager::runChannels(const Sequence& sequence) {
    auto channel = [this](std::vector<FiniteTimeAction*> steps) {
        // An empty channel is not run, as there would be no steps to build a sequence from.
        if (!steps.empty()) {
            Action* action = engine::Sequence::create(steps);
            action->setTag(TIMELINE_TAG);
            m_root->runAction(action);
        }
    };
    std::vector<FiniteTimeAction*> callbacks;
    float last = 0.0f;
    for (const Callback& callback : sequence.callbacks) {
        // Each delay is the gap since the latest time so far: callbacks at 1 and 3 seconds wait 1
        // and then 2. One listed out of order gets no delay and fires right after the one before
        // it.
        callbacks.push_back(DelayTime::create(std::max(0.0f, callback.time - last)));
        last = std::max(last, callback.time);
        // The closure takes its own copy of the handler and the root, so it needs neither the
        // sequence nor the manager when it fires.
        CallFuncHandler handler = callback.handler;
        Node* root = m_root;
        // An empty handler adds no call, but its delay stays so that later callbacks keep their
        // times.
        if (handler) {
            callbacks.push_back(CallFunc::create([handler, root] { handler(root); }));
        }
    }
    channel(callbacks);
    std::vector<FiniteTimeAction*> sounds;
    last = 0.0f;
    for (const Sound& sound : sequence.sounds) {
        sounds.push_back(DelayTime::create(std::max(0.0f, sound.time - last)));
        last = std::max(last, sound.time);
        const std::string name = sound.name;
        sounds.push_back(CallFunc::create([name] {
            // The hook is looked up when the sound is due, so one set or removed after the
            // sequence started is respected.
            if (g_hook != nullptr) {
                g_hook->playEffect(name);
            }
        }));
    }
    channel(sounds);
}

void AnimationManager::runAnimationsForSequenceIdTweenDuration(int id, float tween) {
    const Sequence* sequence = sequenceById(id);
    // Tested before stopTimeline(), so a failed start leaves the current sequence playing. A null
    // root ends here too, because the channels and the completion have to run on it.
    if (sequence == nullptr || m_root == nullptr) {
        EngineLog::log("layout timeline: no sequence with id %d", id);
        return;
    }
    // A negative tween counts as none; otherwise it would shorten the delays of the tracks and of
    // the completion.
    tween = std::max(0.0f, tween);
    // Must come before any new action is run: the new ones use the same tags and would be stopped
    // along with the old.
    stopTimeline();
    // The manager may lose its last owner in a callback.
    retain();
    // Goes by index and reads the size each time round, because the hook may add tracks that
    // extend the list; nodes added that way are played in this run as well.
    for (size_t n = 0; n < m_nodes.size(); ++n) {
        runNodeTimeline(m_nodes[n], id, tween);
    }
    runChannels(*sequence);
    // Waits as long as the tracks' shifted end: a duration of 2 with a tween of 0.5 completes at
    // 2.5 seconds.
    Action* completion = engine::Sequence::create({DelayTime::create(sequence->duration + tween),
                                                   CallFunc::create([this, id] { sequenceCompleted(id); })});
    // A tag of its own lets stopTimeline() spare this action while it is the one executing.
    completion->setTag(COMPLETION_TAG);
    m_root->runAction(completion);
    m_running = sequence->name;
    // Balances the retain above. It may delete the manager, so no member may be touched after it.
    release();
}

// Runs from the completion action on the root. It records the finished name, starts the chained
// sequence if there is one, then tells the delegate.
void AnimationManager::sequenceCompleted(int id) {
    const Sequence* sequence = sequenceById(id);
    if (sequence == nullptr) {
        return;
    }
    // Name and chained id are copied first, since starting the chained sequence can call outside
    // code that adds sequences and moves the vector this pointer leads into.
    const std::string name = sequence->name;
    const int chained = sequence->chainedId;
    retain();
    m_running.clear();
    m_lastCompleted = name;
    // Tells stopTimeline(), reached through a sequence started below, to leave the completion
    // action that is executing this very function.
    m_inCompletion = true;
    // An id of -1 means nothing is chained. The chained sequence starts before the delegate is
    // told, so the delegate already finds it recorded as running and the finished one as last
    // completed.
    if (chained != -1) {
        runAnimationsForSequenceIdTweenDuration(chained, 0.0f);
    }
    if (m_delegate != nullptr) {
        m_delegate->completedAnimationSequenceNamed(name.c_str());
    }
    // Cleared before the release, which may be the one that deletes the manager.
    m_inCompletion = false;
    release();
}

}  // namespace engine
