#pragma once
// The gateway's battle mode: the server side of one dungeon battle. On the
// enter-stage command 2036 (stage at 10, device time at 14) for its stage it
// answers 2037 with reconnect info 1, then the stage's map message; another
// stage or a short 2036 gets no answer. On the battle's result
// (`battle.ReqLeaveMap`) it replays the battle with the battle rules on the
// map it sent and the revives it granted, and answers as its verdict setting
// says: `verify` the reward 2042 on a pass (stage, `reward_star` stars, the
// picked items) or `battle.BattleVerifyFail`; `refuse` always the failure;
// `logs_first` asks for the round logs (`battle.BattleRoundLog`) and answers
// once they have come; `silent` never. A revive request (`battle.CardRelive`)
// gets `ret` 0 or 1 as `relive` says. It records what it decided and the
// round logs the client uploads.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "LoopServers.h"
#include "battle.pb.h"
#include "message.pb.h"

namespace loopservers {

enum class BattleVerdict { Verify, Refuse, LogsFirst, Silent };

struct BattleSettings {
    std::string mapFile;  // a text-format msg.RefreshMapData or msg.RefreshPvpMapData
    std::string dataDir;  // the tables and area files, as the client reads them ("" : already loaded)
    BattleVerdict verdict = BattleVerdict::Verify;
    bool grantRelive = true;
    uint32_t rewardStar = 3;
};

// Whether the key is one of the battle mode's: battle_map=FILE battle_data=DIR
// battle_verdict=verify|refuse|logs_first|silent relive=grant|refuse
// reward_star=N.
bool isBattleSetting(const std::string& key);
// False with a message for a bad value.
bool applyBattleSetting(BattleSettings& settings, const std::string& key, const std::string& value,
                        std::string& error);

// Reads a battle data directory (data/datas/tbx/ and the area files below
// data/) into the process's tables and resource manager. False with a message.
bool loadBattleData(const std::string& dir, std::string& error);

// 2037 with the reconnect info at 10.
Bytes mapScreenCommand(uint32_t reconnect);
// The 18-byte 2036 the client sends.
Bytes reqIntoMapCommand(uint32_t stage, uint32_t deviceTime);

class BattleMode : public Responder {
  public:
    explicit BattleMode(BattleSettings settings);

    // Reads the map file and, when a data directory is set, the data. False
    // with a message.
    bool load(std::string& error);
    // The map to send, as given.
    void setMap(const msg::RefreshMapData& map);
    void setPvpMap(const msg::RefreshPvpMapData& map);
    // A replay reads the process's tables and files; a client in the same
    // process (a test) holds this lock while it reads them too. Not owned;
    // null: no lock.
    void setReplayLock(std::mutex* lock) { _replayLock = lock; }

    std::vector<Bytes> answer(const Bytes& body) override;

    // One line per decision, in order ("stage 101 entered", "unknown stage 7",
    // "short 2036 of 12 bytes", "result: pass", "result: round 2: hp",
    // "result does not parse", "revive granted", ...).
    std::vector<std::string> notes() const;
    // The round logs the client uploaded, in arrival order.
    std::vector<battle::BattleRoundLog> roundLogs() const;
    // The answers given to the revive requests of the current battle.
    std::vector<bool> revives() const;

  private:
    std::vector<Bytes> enter(const Bytes& body);
    std::vector<Bytes> result(const std::string& bytes);
    std::vector<Bytes> roundLog(const std::string& bytes);
    std::vector<Bytes> relive();
    void note(const std::string& line);  // under _mutex

    BattleSettings _settings;
    bool _pvp = false;
    msg::RefreshMapData _map;
    msg::RefreshPvpMapData _pvpMap;
    std::mutex* _replayLock = nullptr;

    mutable std::mutex _mutex;  // what follows: the gateway's thread writes, tests read
    std::vector<std::string> _notes;
    std::vector<battle::BattleRoundLog> _logs;
    std::vector<bool> _revives;
    // logs_first: the answer held back until this many logs have come.
    std::vector<Bytes> _heldAnswer;
    size_t _logsAwaited = 0;
};

}  // namespace loopservers
