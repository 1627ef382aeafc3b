#pragma once
// The timelines of one layout file. The reader makes one per file and keeps
// it as the user object of the file's root node.
//
// A sequence has an id, a name, a duration, an optional chained sequence and
// two channels: callbacks (resolved by the reader through the call-function
// hook) and sound events (handed to the keyframe-extension hook's
// `playEffect`). Nodes have keyframe tracks per sequence and property.
//
// Running a sequence stops the timeline's actions that are running, then for
// every node: each animated property takes its first keyframe's value (at
// once, or tweened over the tween duration), then runs its spans in order
// after a delay of the first keyframe's time plus the tween; properties that
// other sequences animate but this one does not go back to their values in
// the file. The engine animates "position", "scale", "rotation", "opacity",
// "color" (linear tweens), "visible" and "displayFrame" (set at the end of a
// span); keyframe easing "instant" jumps at the end of the span instead of
// tweening. Every other property goes to the one process-wide extension hook:
// values applied at once through `setAnimatedProperty`, spans through the
// action `getAction` answers (a span without action still keeps the timing).
//
// After duration + tween the sequence completes: the chained sequence, if
// any, starts (tween 0), then the delegate hears the completed sequence's
// name, once per run. Timeline actions are actions of the nodes, so they
// follow the director's clock and wait while a node is off the stage.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/layout/PropValue.h"
#include "engine/ui/UiHandlers.h"

namespace engine {

class Action;
class Node;

struct Keyframe {
    enum class Easing { Linear, Instant };
    float time = 0.0f;
    PropValue value;
    Easing easing = Easing::Linear;
};

// Keyframes in time order, never changed once made.
using SharedKeyframes = std::shared_ptr<const std::vector<Keyframe>>;

// The properties the engine animates itself, named once instead of compared
// by name at every step.
enum class KnownProperty : unsigned char {
    Position,
    Scale,
    Rotation,
    Opacity,
    Color,
    Visible,
    DisplayFrame,
    None
};

class AnimationManagerDelegate {
  public:
    virtual ~AnimationManagerDelegate() = default;
    virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

// The game fills this once for its own keyframe properties and sound events.
class KeyframeExtensionHook {
  public:
    virtual ~KeyframeExtensionHook() = default;
    virtual void setAnimatedProperty(const std::string& name, Node* node, const PropValue& value,
                                     float tween) = 0;
    // The tween action of one span, or null. `start` may be null (a span that
    // starts at time 0 without a keyframe).
    virtual Action* getAction(const Keyframe* start, const Keyframe& end, const std::string& name,
                              Node* node) = 0;
    virtual void playEffect(const std::string&) {}
};

class AnimationManager : public Ref {
  public:
    static constexpr int TIMELINE_TAG = 0x7CCB0001;
    static constexpr int COMPLETION_TAG = 0x7CCB0002;

    struct Callback {
        float time;
        std::string selector;
        CallFuncHandler handler;  // empty while unresolved
    };
    struct Sound {
        float time;
        std::string name;
    };
    struct Sequence {
        int id = -1;
        std::string name;
        float duration = 0.0f;
        int chainedId = -1;
        std::vector<Callback> callbacks;
        std::vector<Sound> sounds;
    };

    static AnimationManager* create();
    ~AnimationManager() override;

    // Process-wide; not owned; null removes it.
    static void setExtensionHook(KeyframeExtensionHook* hook);
    static KeyframeExtensionHook* getExtensionHook();

    // The root is not retained (it owns the manager); other animated nodes are.
    void setRootNode(Node* root) { m_root = root; }
    Node* getRootNode() const { return m_root; }
    void setDelegate(AnimationManagerDelegate* delegate) { m_delegate = delegate; }
    AnimationManagerDelegate* getDelegate() const { return m_delegate; }

    void addSequence(const Sequence& sequence);
    const std::vector<Sequence>& getSequences() const { return m_sequences; }
    Sequence* findSequence(const std::string& name);
    void setAutoPlaySequenceId(int id) { m_autoPlayId = id; }
    int getAutoPlaySequenceId() const { return m_autoPlayId; }
    // -1 when there is no such sequence.
    int getSequenceId(const std::string& name) const;
    // 0 when there is no such sequence.
    float getSequenceDuration(const std::string& name) const;
    bool hasSequence(const std::string& name) const { return getSequenceId(name) != -1; }

    // A list given once more for the same node, sequence and property
    // replaces the earlier one.
    void addTrack(Node* node, int sequenceId, const std::string& property, std::vector<Keyframe> keyframes);
    // The same with a list that is never changed and may be shared with other
    // managers (the reader keeps one per track of a file); one not in time
    // order is copied and put in order.
    void addTrack(Node* node, int sequenceId, const std::string& property, SharedKeyframes keyframes);
    void setBaseValue(Node* node, const std::string& property, PropValue value);
    // Room for this many more animated nodes (a reader knows its file's).
    void reserve(size_t nodes);

    class TrackSet;
    // The same as, for each track of the set in the order it was given,
    // reading the node's base value of the track's property (when the engine
    // can read it) and adding the track; the set's tracks are put in order
    // once, when it is made, and copied in one go to a node without tracks.
    void addTracks(Node* node, const TrackSet& set);

    // Unknown names and ids are logged and run nothing.
    void runAnimationsForSequenceNamed(const std::string& name);
    void runAnimationsForSequenceNamedTweenDuration(const std::string& name, float tween);
    void runAnimationsForSequenceIdTweenDuration(int id, float tween);
    // Appends these (a reader gives all its file's at once).
    void addSequences(const std::vector<Sequence>& sequences);

    // Empty when none runs.
    const std::string& getRunningSequenceName() const { return m_running; }
    const std::string& getLastCompletedSequenceName() const { return m_lastCompleted; }

    // Applies a value of a property the engine knows; false for other names.
    static bool applyKnownProperty(Node* node, const std::string& name, const PropValue& value);
    static bool applyKnownProperty(Node* node, KnownProperty property, const PropValue& value);
    // The node's current value of a known property (for base values).
    static bool readKnownProperty(Node* node, const std::string& name, PropValue* value);
    static bool readKnownProperty(Node* node, KnownProperty property, PropValue* value);
    static KnownProperty knownProperty(const std::string& name);

  private:
    struct Track {
        int sequenceId;
        std::string property;
        KnownProperty known;
        SharedKeyframes keyframes;
    };

  public:
    // One node's tracks made ready to be added to many managers (a reader
    // keeps one per node of a file): in the order a timeline keeps them, a
    // list given again for the same sequence and property replacing the
    // earlier one, with the properties whose base values are read.
    class TrackSet {
      public:
        // As addTrack: empty lists are left out, one not in time order is
        // put in order.
        void add(int sequenceId, const std::string& property, SharedKeyframes keyframes);
        bool empty() const { return m_tracks.empty(); }

      private:
        friend class AnimationManager;
        struct Base {
            std::string property;
            KnownProperty known;
        };
        std::vector<Track> m_tracks;
        std::vector<Base> m_bases;  // in property order, each once
    };

  private:
    AnimationManager() = default;
    struct BaseValue {
        std::string property;
        KnownProperty known;
        PropValue value;
    };
    // One node's tracks in (sequence, property) order and its base values in
    // property order, as the timeline runs them.
    struct Timeline {
        Node* node;
        std::vector<Track> tracks;
        std::vector<BaseValue> bases;
    };

    const Sequence* sequenceById(int id) const;
    Timeline& timelineOf(Node* node);
    void stopTimeline();
    void runNodeTimeline(size_t index, int id, float tween);
    void runChannels(const Sequence& sequence);
    void runTrack(Node* node, const Track& track, float tween);
    void setFirstFrame(Node* node, const std::string& property, KnownProperty known, const PropValue& value,
                       float tween);
    Action* spanAction(Node* node, const std::string& property, KnownProperty known, const Keyframe& start,
                       const Keyframe& end);
    void sequenceCompleted(int id);

    Node* m_root = nullptr;
    AnimationManagerDelegate* m_delegate = nullptr;
    std::vector<Sequence> m_sequences;
    int m_autoPlayId = -1;
    std::vector<Timeline> m_timelines;  // nodes with tracks or base values
    std::vector<size_t> m_nodes;        // the timelines of the animated nodes, in file order
    std::vector<Node*> m_retained;      // the animated nodes other than the root when added; the
                                        // root may be set again later (a failed read clears it)
    std::string m_running;
    std::string m_lastCompleted;
    bool m_inCompletion = false;
};

}  // namespace engine
