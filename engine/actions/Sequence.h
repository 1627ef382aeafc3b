#pragma once
// Runs its actions one after another; its duration is the sum of theirs. Each
// action starts when the one before it ends (so a move picks up the position
// the previous one left), and an action whose time has passed within one frame
// is still run to its end state before the next begins. Instant actions run
// at their point in the timeline.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Sequence : public ActionInterval {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Sequence* copy() const override;
    Sequence* reverse() const override;

  private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

    // One list (one allocation): timelines make many short sequences.
    struct Step {
        FiniteTimeAction* action;  // retained
        double start;              // its start time
        bool begun;
        bool ended;
    };
    std::vector<Step> m_steps;
};

}  // namespace engine
