#pragma once
// Base of everything the action manager runs on a node. The manager starts an
// action when it is run (`startWithTarget`), calls `step` with every frame's
// delta while the target is not paused, and stops and releases it once
// `isDone`. Subclasses that tween a value override `update(t)` with t the
// normalised time in 0..1; composite and easing actions drive their inner
// actions through the same `update`.
#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; the target is forgotten.
    virtual void stop();
    virtual void step(float dt);
    virtual void update(float t);

    // A new action with the same parameters, not started, autoreleased: the
    // copy runs on its own target without touching this one.
    virtual Action* copy() const = 0;
    // The action that undoes the motion (autoreleased), or null, logged, for
    // actions that have none (those that go *to* a value).
    virtual Action* reverse() const;

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

  protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;
};

}  // namespace engine
