#pragma once
// The time the battle rules read (start time, cost time, log times), behind
// an interface so tests and replays can fix it.
#include <chrono>

class BattleClock {
  public:
    using time_point = std::chrono::system_clock::time_point;

    virtual ~BattleClock() = default;
    virtual time_point now() const = 0;

    // The system clock; lives for the whole program.
    static BattleClock& system();
};
