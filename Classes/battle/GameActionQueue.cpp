/*
 * Buffers battle action records and hands them one at a time to HandleActionQueue, stopping
 * whenever a lock is held. A pushed record first lands in `_pending`; run moves it to `_main`
 * after each handled record and once more at its end, so a record pushed while `_main` is empty is
 * moved by one run and handled by the next. Each update advances the clock, gives back the locks
 * that are due and then runs, so a freed queue goes on in the same frame. Locks are counted under
 * the action's name, and one entry in the map is enough to stop everything.
 */
#include "GameActionQueue.h"

#include <cstdio>

#include "BaseActionCmd.h"
#include "BattleControl.h"
#include "BattleTypes.h"
#include "engine/core/EngineLog.h"

namespace {

struct ActionName {
    int type;
    const char* name;
};

// These names are also the keys of the lock map, so two types given the same name would share one
// lock count.
const ActionName kActionNames[] = {
    {1001, "ACTION_TYPE_MOVE"},
    {1002, "ACTION_TYPE_ATTACK"},
    {1003, "ACTION_TYPE_DEAD"},
    {1004, "ACTION_TYPE_DISPLAY_MOVE_DATA"},
    {1005, "ACTION_TYPE_DISPLAY_COMB_COUNT"},
    {1006, "ACTION_TYPE_DELAY"},
    {1007, "ACTION_TYPE_CHANGE_AREA"},
    {1008, "ACTION_TYPE_PLAYER_ROUNDEND"},
    {1009, "ACTION_TYPE_NPC_ROUNDEND"},
    {1010, "ACTION_TYPE_SKILL_EFFECT"},
    {1011, "ACTION_TYPE_SHOW_SKILL_EFFECT"},
    {1012, "ACTION_TYPE_SHIBAN_EFFECT"},
    {1013, "ACTION_TYPE_ITEM_COLLECT"},
    {1014, "ACTION_TYPE_MONEY_UPDATE"},
    {1015, "ACTION_TYPE_HP_RECOVER"},
    {1016, "ACTION_TYPE_CHANGE_SCOPE"},
    {1017, "ACTION_TYPE_ATTACKEND"},
    {1018, "ACTION_TYPE_BUFF_REFRESH"},
    {1019, "ACTION_TYPE_ENERGY_UPDATE"},
    {1020, "ACTION_TYPE_SCENE_EVENT"},
    {1021, "ACTION_TYPE_NPC_ROUNDSTART"},
    {1022, "ACTION_TYPE_BATTLE_END"},
    {1023, "ACTION_TYPE_BATTLE_REWARD"},
    {1024, "ACTION_TYPE_ACTION_DEAD_INFO"},
    {1025, "ACTION_TYPE_EXCHANGE_POS"},
    {1026, "ACTION_TYPE_SKILL_WARNING"},
    {1027, "ACTION_TYPE_PVP_END"},
    {1028, "ACTION_TYPE_PVP_HIGH_RANK"},
    {1029, "ACTION_TYPE_PVP_HIGH_GROUP"},
    {1030, "ACTION_TYPE_JIFEI"},
    {1031, "ACTION_TYPE_REMOVE_BUFF"},
    {1032, "ACTION_TYPE_ROB_REWARD"},
    {1033, "ACTION_TYPE_CHANGE_SCOPE_ANI"},
    {1034, "ACTION_TYPE_BATTLE_VERIFY_FAIL"},
    {1035, "ACTION_TYPE_REDBATTLE_REWARD"},
    {1036, "ACTION_TYPE_SHOW_SKILL_AREA_WARNING"},
    {1037, "ACTION_TYPE_ATTACK_PREPARE"},
    {1038, "ACTION_TYPE_ATTACK_RUSH"},
    {1039, "ACTION_TYPE_BATTLE_DEMAGE"},
    {1040, "ACTION_TYPE_UNIT_ATTACK_FINISH"},
    {1041, "ACTION_TYPE_ATTACK_RATIO"},
    {1042, "ACTION_TYPE_BATTLE_MULTIPLE_ATTACK"},
    {1045, "ACTION_TYPE_LUA_CALL"},
    {1046, "ACTION_TYPE_GAMELOST"},
    {1047, "ACTION_TYPE_RELIVE"},
    {1051, "ACTION_TYPE_TREA_FIND"},
};

}  // namespace

GameActionQueue::~GameActionQueue() = default;

std::string GameActionQueue::getActionNameByType(int type) {
    for (const ActionName& entry : kActionNames) {
        if (entry.type == type) {
            return entry.name;
        }
    }
    // A type outside the table still gets a name of its own, such as "unknow 1048", so it can be
    // locked and unlocked like the others.
    char text[32];
    std::snprintf(text, sizeof(text), "unknow %d", type);
    return text;
}

bool GameActionQueue::hasBattleAndScene() const {
    return _control.getGameScene() != nullptr && _control.getBattleScene() != nullptr;
}

void GameActionQueue::append(std::unique_ptr<BaseActionCmd> cmd) {
    _pending.push_back(std::move(cmd));
}

bool GameActionQueue::pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) {
    // The null test comes first because the scene type is read from the record further down.
    if (!cmd || !hasBattleAndScene() || getLockPush()) {
        return false;
    }
    // A treasure battle shows only what its writers tagged for it.
    if (_battleType == kGameTypeRewardBattle && cmd->getSceneType() != kGameTypeRewardBattle) {
        return false;
    }
    append(std::move(cmd));
    return true;
}

void GameActionQueue::takePending() {
    for (std::unique_ptr<BaseActionCmd>& cmd : _pending) {
        _main.push_back(std::move(cmd));
    }
    _pending.clear();
}

void GameActionQueue::run() {
    // `_running` is set only while a handler is at work, so it marks a nested call; going on here
    // would handle the next record in the middle of the current one.
    if (_running != nullptr) {
        return;  // a handler's own call: the running loop goes on after it
    }
    // The locks are tested before each record: when a handler takes a lock, its own record is
    // finished, but the next one waits for a later run.
    while (!checkActionLock() && !_main.empty()) {
        // Taken out first, so a handler that clears the queue (it leaves the
        // battle) cannot destroy the record it is reading.
        std::unique_ptr<BaseActionCmd> cmd = std::move(_main.front());
        _main.pop_front();
        _running = cmd.get();
        HandleActionQueue(cmd.get());
        _running = nullptr;
        cmd.reset();
        takePending();
    }
    // Needed even when the loop did nothing: with a lock held or `_main` empty, this is the step
    // that brings pushed records into line.
    takePending();
}

void GameActionQueue::LockActionByType(int type) {
    ++_locks[getActionNameByType(type)];
}

void GameActionQueue::unLockActionByType(int type) {
    const std::string name = getActionNameByType(type);
    const auto it = _locks.find(name);
    if (it == _locks.end() || it->second <= 0) {
        engine::EngineLog::log("unlock error %s", name.c_str());
        return;
    }
    // The entry must go at zero, because checkActionLock looks only at whether the map is empty; a
    // count of 0 left behind would stop the queue.
    if (--it->second == 0) {
        _locks.erase(it);
    }
}

void GameActionQueue::delayUnLockActionByType(int type, float seconds) {
    // This takes no lock itself, so the caller must hold one. With the clock at 10.0 and 0.5
    // seconds, the unlock falls due once the clock is past 10.5.
    _timedUnlocks.push_back(ActionLockInfo{_clock + static_cast<double>(seconds), type});
}

void GameActionQueue::clearActionCmd() {
    _main.clear();
    _pending.clear();
    _locks.clear();
    // Left in place, an unlock of the battle just left would free the same
    // lock the next battle takes.
    _timedUnlocks.clear();
    _lockPush = false;
}

void GameActionQueue::showAllLockInfo() const {
    for (const auto& [name, count] : _locks) {
        engine::EngineLog::log("lock name:%s lockNum:%d", name.c_str(), count);
    }
}

void GameActionQueue::update(float seconds) {
    _clock += static_cast<double>(seconds);
    for (size_t i = 0; i < _timedUnlocks.size();) {
        if (_timedUnlocks[i].time < _clock) {
            // The type is copied before the erase destroys its entry, and `i` stays put because
            // the next entry moves into this slot.
            const int type = _timedUnlocks[i].type;
            _timedUnlocks.erase(_timedUnlocks.begin() + static_cast<std::ptrdiff_t>(i));
            unLockActionByType(type);
        } else {
            ++i;
        }
    }
    run();
}
