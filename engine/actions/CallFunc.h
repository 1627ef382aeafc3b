#pragma once
// Calls a function once when it runs (at its place in a sequence, or on the
// first step when run alone). Restarting it, as a repeat does, calls it again.
#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    CallFunc* copy() const override;
    CallFunc* reverse() const override;

  private:
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}

    std::function<void()> m_function;
    bool m_called = false;
};

}  // namespace engine
