#pragma once
// The queue between the battle's rules and what the player sees: action
// records are handled one at a time in the order they were pushed, and any
// held lock stops the queue until the animation, timer or button that holds
// it gives it back. A lock is a count per action-type name; a timed unlock
// gives one back once the queue's own clock (the sum of the frame times handed
// to `update`, already scaled by the battle's speed) has passed its moment.
// Main thread only; nothing here is a thread lock.
//
// The queue owns every record it takes, and destroys a refused one at once.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BaseActionCmd.h"

class BattleControl;

class GameActionQueue {
  public:
    // One timed unlock: gives back one lock of `type` once the clock passes `time`.
    struct ActionLockInfo {
        double time = 0.0;  // seconds on the queue clock
        int type = 0;
    };

    explicit GameActionQueue(BattleControl& control) : _control(control) {}
    virtual ~GameActionQueue();
    GameActionQueue(const GameActionQueue&) = delete;
    GameActionQueue& operator=(const GameActionQueue&) = delete;

    // Handles one record by its type.
    virtual void HandleActionQueue(BaseActionCmd* cmd);
    // Offers a record: refused (and destroyed) while the controller holds no
    // battle or no battle scene, while pushing is blocked, and in a battle of
    // game type 10 unless the record's scene type is 10; otherwise it joins
    // the records pushed since the last run. True when it was kept.
    virtual bool pushActionCmd(std::unique_ptr<BaseActionCmd> cmd);
    // Handles records while no lock is held; a record pushed meanwhile runs
    // after every record that was already waiting.
    virtual void run();
    virtual bool getLockPush() const { return _lockPush; }
    virtual void setLockPush(bool locked) { _lockPush = locked; }

    // The game type of the running battle (0 before the first).
    uint32_t getBattleType() const { return _battleType; }
    void setBattleType(uint32_t type) { _battleType = type; }

    void LockActionByType(int type);
    // Gives back one lock; "unlock error NAME" when the type holds none.
    void unLockActionByType(int type);
    // Gives back one lock of the type once `seconds` of queue time have passed.
    void delayUnLockActionByType(int type, float seconds);
    // True while any type holds a lock.
    bool checkActionLock() const { return !_locks.empty(); }
    // True when nothing waits to run or is running (records pushed since the
    // last run are not counted).
    bool isAcionEmpty() const { return _main.empty() && _running == nullptr; }
    // Drops every waiting record, every lock and every timed unlock, and
    // unblocks pushing. A record being handled is destroyed once, after its
    // handler returns.
    void clearActionCmd();
    void cleanAllActionLock() { _locks.clear(); }
    // One line per held lock: "lock name:NAME lockNum:N".
    void showAllLockInfo() const;
    // The lock and log name of a type; "unknow N" for a type without one.
    static std::string getActionNameByType(int type);

    // Advances the clock, gives back the unlocks now due, then runs.
    void update(float seconds);

  protected:
    // The rules' battle and the battle scene the records are shown on.
    bool hasBattleAndScene() const;
    BattleControl& control() const { return _control; }
    // Appends to the records pushed since the last run.
    void append(std::unique_ptr<BaseActionCmd> cmd);

  private:
    void takePending();

    BattleControl& _control;
    bool _lockPush = false;
    uint32_t _battleType = 0;
    std::deque<std::unique_ptr<BaseActionCmd>> _main;
    std::vector<std::unique_ptr<BaseActionCmd>> _pending;
    std::map<std::string, int> _locks;
    std::vector<ActionLockInfo> _timedUnlocks;
    // Double: a float clock stops advancing by a frame's time after some
    // days of battle, and its timed unlocks would never come.
    double _clock = 0.0;
    BaseActionCmd* _running = nullptr;  // owned by run() while handled
};
