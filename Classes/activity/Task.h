#pragma once
// One of the player's tasks: exactly the server's record of it, replaced
// whole on every update.
#include <cstdint>

#include "message.pb.h"

class Task {
  public:
    enum State {
        kHidden = 1,    // never shown or counted for display
        kRunning = 2,   // in progress
        kFinished = 3,  // goal reached, the reward waits
        kGained = 4,    // reward claimed
    };

    explicit Task(const msg::MissionInfo& info) : _info(info) {}

    void updateTask(const msg::MissionInfo& info) { _info = info; }
    const msg::MissionInfo& getTask() const { return _info; }
    bool isFinish() const { return _info.mission_state() == kFinished; }
    bool isGained() const { return _info.mission_state() == kGained; }
    uint32_t getMissonBaseId() const { return _info.mission_baseid(); }

  private:
    msg::MissionInfo _info;
};
