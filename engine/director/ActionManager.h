#pragma once
// Runs the actions of every node. The director's scheduler calls `update` as a
// system update, before every other per-frame update. Targets are stepped in
// the order their first action was added, and each target's actions in the
// order they were added. A finished action is stopped and released in the
// frame it ends. Actions added while actions run start stepping next frame.
// The manager retains its actions, not their targets; the target and the
// action being stepped are kept alive for the length of their step, so an
// action's callback may remove or delete its own node. A target's entry is
// found in a flat hash table (`TargetIndex`: nodes ask on every enter, exit,
// cleanup and destruction), and an entry emptied outside a step leaves the
// index at once but the ordered list only once dropped entries are half of
// it, so a teardown of many targets walks no list per target. Targets given
// to these calls are live objects (nodes ask for themselves). Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/director/TargetIndex.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
  public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target at once; `paused` applies when the
    // target has no actions yet (the target's pause state holds otherwise).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Ref* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    struct Entry {
        Node* target;
        const Ref* key;  // the target as a Ref, for lookups from ~Ref; null once dropped
        bool paused;
        // Retained. While actions run a removed one is nulled in place (the
        // step walks by index); otherwise it is erased, so an entry outside a
        // step holds no nulls and is never empty while indexed.
        std::vector<Action*> actions;
    };

    Entry* findEntry(const Ref* key) const;
    // The same for a live target (the callers' own): one that was never
    // linked to an engine service has no entry and is answered without a probe.
    Entry* findTarget(const Ref* target) const;
    // Takes the action out of its entry (dropping an entry left empty outside
    // a step) and then releases it: the release may reach this manager again.
    void dropAction(Entry* entry, size_t index);
    // Stops the action and takes it from the target filed under `key`, if it is still there.
    void stopAndDrop(Action* action, const Ref* key);
    // Out of the index, key and target forgotten; the list keeps it until compacted.
    void dropEntry(Entry* entry);
    // Outside a step: leaves dropped entries in the list until they are half of it.
    void compactIfSparse();
    // After a step: nulls erased, emptied entries dropped, dropped ones removed.
    void purge();

    std::vector<std::unique_ptr<Entry>> m_entries;  // by first action; dropped ones until compacted
    TargetIndex<Entry> m_index;                     // the entries not dropped, by key
    size_t m_dropped = 0;                           // entries in the list with a null key
    bool m_updating = false;
    bool m_purgeDue = false;  // a step removed something: purge when it ends
};

}  // namespace engine
