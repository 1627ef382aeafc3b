#pragma once
// Runs the actions of every node. The director's scheduler calls `update` as a
// system update, before every other per-frame update. Targets are stepped in
// the order their first action was added, and each target's actions in the
// order they were added. A finished action is stopped and released in the
// frame it ends. Actions added while actions run start stepping next frame.
// The manager retains its actions, not their targets; the target and the
// action being stepped are kept alive for the length of their step, so an
// action's callback may remove or delete its own node. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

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
        const Ref* key;  // the target as a Ref, for lookups from ~Ref
        bool paused;
        std::vector<Action*> actions;  // retained; null once removed
    };

    Entry* findEntry(const Ref* key) const;
    void dropAction(Entry* entry, size_t index);
    void purge();

    std::vector<std::unique_ptr<Entry>> m_entries;
    bool m_updating = false;
};

}  // namespace engine
