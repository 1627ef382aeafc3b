#pragma once
// Holding a level-up button: the hero panel's level-up layer and the card
// upgrade panel share it. A touch-down less than 400 ms after the last
// accepted one is ignored; an accepted one levels once at once and then every
// 0.25 s from 0.75 s on, on the owner's engine timer, until the touch ends or
// the scripts stop it. Three refused steps end the repetition for that hold.
// The guard reads the wall clock, which tests replace. Main thread.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace card {

class LevelUpHold {
  public:
    static constexpr uint64_t kGuardMs = 400;
    static constexpr float kFirstDelay = 0.75f;
    static constexpr float kInterval = 0.25f;
    // Ticks act while the failures are at most this.
    static constexpr int kMostFailures = 2;

    // Milliseconds of the wall clock; null restores `xMstimeGetTime`.
    using WallClock = uint64_t (*)();
    static void setWallClock(WallClock clock);
    static uint64_t now();

    // `owner` runs the repeat on its timer; `step` raises one level and is
    // false when the store refused. `tooFast` is logged for an ignored press.
    LevelUpHold(engine::Node* owner, std::function<bool()> step, std::string tooFast);
    LevelUpHold(const LevelUpHold&) = delete;
    LevelUpHold& operator=(const LevelUpHold&) = delete;

    // The button's control event (engine::Control::EventType).
    void onControlEvent(unsigned event);
    // One tick: nothing while not running or after three refusals.
    void tick();
    // The scripts' stop: not running, no more ticks.
    void stop();

    bool isRunning() const { return _running; }
    int getFailures() const { return _failures; }
    uint64_t getLastTouchDown() const { return _lastTouchDown; }
    bool isRepeating() const;

  private:
    void stopTicks();

    engine::Node* _owner;
    std::function<bool()> _step;
    std::string _tooFast;
    bool _running = false;
    uint64_t _lastTouchDown = 0;
    int _failures = 0;
};

}  // namespace card
