#pragma once
// Runs its actions side by side; its duration is the longest of theirs. A
// shorter action reaches its end state at its own duration and then waits.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Spawn : public ActionInterval {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Spawn* copy() const override;
    Spawn* reverse() const override;

  private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<bool> m_ended;
};

}  // namespace engine
