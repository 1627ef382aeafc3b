#pragma once
// The gateway's battle mode: the server side of one battle, a dungeon's
// (`msg.RefreshMapData`) or one against a stored line-up (`msg.RefreshPvpMapData`:
// arena, cross-server season, Dav Ozedi). On the enter-stage command 2036
// (stage at 10, device time at 14) for its stage it answers 2037 whose
// reconnect info is the stage (the map the client's battle controller then
// enters, and which its HUD and panels look up), then the stage's map
// message and the connect result (for a stage of `stage_maps`, that stage's
// map, several of one stage in turn); another stage or a short 2036 gets no answer. On the battle's result
// (`battle.ReqLeaveMap`) it replays the battle with the battle rules on the map it sent, the revives it
// granted and the battle's scripts from the battle data folder, and answers
// as its verdict setting says: `verify` the pass message of the battle's mode
// or `battle.BattleVerifyFail`; `refuse` always the failure; `logs_first`
// asks for the round logs (`battle.BattleRoundLog`) and answers once they
// have come, at most as many as the battle has rounds and the replay plays
// (500), or once `logs_wait_ms` have passed; `silent` never. A revive request
// (`battle.CardRelive`) gets `ret` 0 or 1 as `relive` says. It records what it
// decided and the round logs the client uploads in the current battle.
//
// The campaign around a dungeon battle: the stages' progress (`progress=FILE`,
// the world's dungeon fixture form: "stage=101 rounds=4 stars=3" a line, an
// optional "count=N" first) goes out as 2039 at log-in (`logInCommands`; none
// given: nothing cleared, so the chapter's first stage is the open one). A
// verified win of a dungeon stage is answered 2042 and then 2040 with the
// stage's new progress (the result's rounds, the best of its stars and
// `reward_star`, `attempts` and `purchases` left); the sweep 2045 of a stage
// at 3 stars gets 2047 then 2040; a chapter chest's `msg.GetMapPhaseReward`
// of a threshold the chapter's row has (`mapcopydata` starNum1/2) gets the
// chest's item 2048 (its drop list's first item) and the chapter's
// `msg.MapPhaseRewardInfo`, in the order `chest_order` says (with a stage
// map or none; a PvP map's mode claims no chest); `map_first`
// sends the map message before 2037; `short_reward` answers the first
// verified win with its 2042 cut one byte short of its fixed part (and no
// 2040), so the client refuses it and sends its result again, whose answer is
// whole. Every command the mode is asked about is kept (`commands`).
//
// The pass message by mode: the reward 2042 for a dungeon stage won (the
// stage, `reward_star` stars, the picked items; a lost stage, verified, gets
// no answer); `union_fb.union_battle_res` for the guild dungeon (game type 8:
// won or not, the damage score as the damage, the picked items; kind 1) and
// the guild treasure hunt (game type 9: the same, kind 2);
// `battle.ChibiBattleResult` for Dav Ozedi (the damage score);
// `csvrBattle.BattleResult` for the cross-server season (game type 11: won
// or not, a win's `season_score` points and the opponent's rewards, the
// player's score before them; the figures from `season=FILE`, the world's
// season answer `csvrBattle.BattleMainInfo`, none given: 0 and no items); the
// arena result 2200 for every other PvP map (the win flag and, from
// `arena=FILE`, the world's arena fixture, the player's ranks and groups as
// `arenaResultAfter` says; none given: 0), followed after a win that set a
// new best rank by 2198 and, when it set a new best group too, 2199
// (`arenaBestAfter`; the mode keeps the best it told of for the rest of the
// session); `copy.QianLiReward` for a solo
// challenge stage (game type 6: the stage, `reward_star` stars won or 0, the
// picked items).
//
// Each mode's own entry: besides 2036, the guild dungeon's
// `union_fb.union_join_copy` for the map as its level (answered
// `union_join_copy` with `ret` 0, then 2037 and the map), Dav Ozedi's
// `battle.StartChibiBattle` on the Dav Ozedi map (the connect result 2 first),
// the arena's 2190 and the rob's 2229 against the PvP map's `enemyid` (the
// connect result 1 or 0 first, then 2037 and the map), the season's
// `csvrBattle.StartBattle` on the season map against its `enemyid` (2037 and
// the map: an accepted challenge has no reply of its own; a refused one is
// answered `StartBattle` with `ret` 2 for another opponent and, as the season
// says, 1 for one beaten, 3 for a season closed, 4 for no fights left). A battle entered by
// 2229 is answered with the rob result 2230 (won or not, `rob_item` as the
// fragment and the flipped card, the target), one entered by 2190 with 2200.
// A castle-war attack (`battle.AttackEnemy` whose enemy is the PvP map's
// `enemyid`, game type 7) is fought by the gateway itself: both line-ups
// played by the rules' AI, the record verified by its replay, then answered
// `AttackEnemy` `ret` 0, the fight's `battle.CityBattleAttackRet` (each
// side's HP before and after, the player attacking) and `battle.AttackCD`
// with `castle_cooldown` seconds, which the client's popup queue shows one
// after the other.
//
// A skip (`battle.SkipBattle`) in a battle against a line-up is fought out
// here as a siege's fight is, and answered `battle.SkillBattleRet` (the
// fight's result, whose unit summary gives each unit's HP left in per mille
// of its maximum), then the mode's pass message, except after a lost skill
// battle (game type 4), which the client ends itself.
//
// The maps of the arena's and the season's entries (`arena_map=FILE[,FILE...]`,
// one an arena opponent, `season_map=FILE`, text-format msg.RefreshPvpMapData)
// stand in for the battle map for those entries alone, so a world run answers
// both challenges beside the stage of `battle_map` (or with none): the arena's
// check 2191 against an arena map's `enemyid` is answered with the start
// notice 2033 (kind 9, the opponent, the arena kind 1), which the client's
// interlude turns into its 2190; an entry makes its map the battle's, whose
// result is verified and answered on it. Every other entry fights on the
// battle map.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "BattleTypes.h"
#include "CrossServerBattle.pb.h"
#include "FeatureCmds.h"
#include "LoopServers.h"
#include "StageAmounts.h"
#include "battle.pb.h"
#include "message.pb.h"

namespace loopservers {

// RefuseFirst: the first dungeon stage's result refused, every later one replayed.
enum class BattleVerdict { Verify, Refuse, RefuseFirst, LogsFirst, Silent };
// How the client entered the battle: the command of its mode's feature.
enum class BattleEntry { Stage, Guild, DavOzedi, Arena, Rob, Castle, Season };
// The chest's answers: the item notice 2048 or the chapter's chest state first.
enum class ChestOrder { NoticeFirst, StateFirst };

struct BattleSettings {
    std::string mapFile;  // a text-format msg.RefreshMapData or msg.RefreshPvpMapData
    // stage_maps=FILE[,FILE...]: more dungeon stages' maps (text-format
    // msg.RefreshMapData), each fought when a 2036 names its stage; several
    // maps of one stage are fought in their order, one an entry, the last
    // from then on.
    std::vector<std::string> stageMapFiles;
    // The battle data folder, as the client reads it: `load` reads its tables
    // and area files into the process; every replay reads the battle's
    // scripts from its data/ ("script/guide.lua"). Without it every result is
    // refused, as a battle whose scripts do not load is.
    std::string dataDir;
    BattleVerdict verdict = BattleVerdict::Verify;
    bool grantRelive = true;
    uint32_t rewardStar = 3;
    int logsWaitMs = 5000;     // logs_first: how long the answer waits for the logs
    std::string progressFile;  // progress=FILE: the stages' progress at log-in
    bool mapFirst = false;     // map_first=1: the map message before 2037
    bool shortReward = false;  // short_reward=1: the first win's 2042 cut short, alone
    ChestOrder chestOrder = ChestOrder::NoticeFirst;
    uint32_t attempts = 0;   // 2040's attempts left
    uint32_t purchases = 0;  // 2040's purchases left
    // The main record's level and stamina, which the rewards 2042 and 2047 carry before
    // and after alike (the mode keeps no player record): a level of 0 would
    // send the client's result screen to a level row that does not exist.
    uint32_t level = 0;
    uint32_t stamina = 0;
    uint32_t robItem = 0;  // rob_item=ID: the rob result's fragment and card
    // treasure_find=ID: a won guild dungeon battle finds that treasure hunt
    // (a GuildFB_main row): union_fb.union_copy_find follows its result.
    uint32_t treasureFind = 0;
    uint32_t castleCooldown = 5;  // castle_cooldown=S: the AttackCD after a fight
    // The main record's coins, to which a won dungeon stage's 2042 adds the stage's.
    uint32_t money = 0;
    // season=FILE: the season's state and opponents (a text-format
    // csvrBattle.BattleMainInfo); season_score=N: the points a won season battle earns.
    std::string seasonFile;
    uint32_t seasonScore = 0;
    // arena_map=FILE[,FILE...]: the arena entry's maps, one an opponent (the
    // map's enemyid); season_map=FILE: the season entry's; each for the
    // battle map's in them.
    std::vector<std::string> arenaMapFiles;
    std::string seasonMapFile;
    // arena=FILE: the world's arena fixture, whose own line and opponents'
    // lines give the ranks the arena result carries.
    std::string arenaFile;
};

// The ranks of the world's arena fixture: the player's own (entry="own") and
// each opponent's (entry="opponent"), by char id.
struct ArenaRanks {
    bool given = false;  // none: no arena fixture was read
    uint32_t own = 0;
    std::map<uint64_t, uint32_t> opponents;
    // The groups of the own and opponent lines (group=, 0 when not given).
    uint32_t ownGroup = 0;
    std::map<uint64_t, uint32_t> opponentGroups;
    // The own line's best rank and best group so far (best=, best_group=; the
    // own rank and group when not given; a smaller number is better) and the
    // diamonds a new best rank and a new best group earn (rank_reward=,
    // group_reward=; 0 when not given).
    uint32_t best = 0;
    uint32_t bestGroup = 0;
    uint32_t rankReward = 0;
    uint32_t groupReward = 0;
};

// Reads the ranks of the world's arena fixture ("key=value" lines; the other
// entries' lines are the arena answers' own and are passed over); false with
// "FILE:LINE: why" for a refused line.
bool readArenaRanks(const std::string& path, ArenaRanks& ranks, std::string& error);

// Reads progress in the world's dungeon fixture form; false with
// "FILE:LINE: why".
bool readStageProgress(const std::string& path, std::vector<StageProgress>& stages, std::string& error);

// The most round logs `logs_first` waits for: the rounds a replay plays.
constexpr size_t kMaxAwaitedLogs = 500;

// Whether the key is one of the battle mode's: battle_map=FILE battle_data=DIR
// battle_verdict=verify|refuse|refuse_first|logs_first|silent relive=grant|refuse
// reward_star=N logs_wait_ms=N progress=FILE map_first=0|1
// chest_order=notice_first|state_first attempts=N purchases=N short_reward=0|1
// rob_item=ID treasure_find=ID castle_cooldown=S season=FILE season_score=N
// arena_map=FILE[,FILE...] season_map=FILE arena=FILE.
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

// The connect result that ends the client's wait for its 2036: the last
// answer to an entry, after the map screen and the map.
Bytes mapEnteredCommand();

// The arena result 2200 (32 bytes): the win flag at 10, the old and new rank
// at 11 and 15, the old and new group at 19 and 23, the places to the next
// group at 27, the follow flag at 31.
struct ArenaResultFields {
    bool win = false;
    uint32_t oldRank = 0;
    uint32_t newRank = 0;
    uint32_t oldGroup = 0;
    uint32_t newGroup = 0;
    uint32_t placesToNext = 0;
    bool follow = false;
};
Bytes arenaResultCommand(const ArenaResultFields& fields);
// The arena result of a battle against `opponent`: the old rank the player's
// own; the new one the opponent's when the player beat a better-placed
// (smaller rank) opponent, else the own; the groups go with the ranks. Without
// ranks all stay 0.
// The follow flag is set when a new best rank's 2198 comes after it.
ArenaResultFields arenaResultAfter(const ArenaRanks& ranks, uint64_t opponent, bool win);
// What follows the arena result 2200 (`fields`, from arenaResultAfter) when
// its win set a new best: 2198 when the new rank is better than the best
// (the rank, rank_reward diamonds, the new group, its follow flag set when a
// 2199 comes next), then 2199 when the new group is better than the best
// group (the group, group_reward diamonds). None for another result.
std::vector<Bytes> arenaBestAfter(const ArenaRanks& ranks, const ArenaResultFields& fields);

// The connect result of a mode's entry (`massive.CommNetConnectRet`):
// 0 rob, 1 arena, 2 Dav Ozedi, 4 a map entered.
Bytes connectResultCommand(uint32_t result);

class BattleMode : public Responder {
  public:
    explicit BattleMode(BattleSettings settings);

    // Reads the map file and, when a data directory is set, the data. False
    // with a message.
    bool load(std::string& error);
    // Reads the progress file, when one is set (none: nothing cleared). False with a message.
    bool loadProgress(std::string& error);
    // The map to send, as given.
    void setMap(const msg::RefreshMapData& map);
    void setPvpMap(const msg::RefreshPvpMapData& map);
    // The map of the arena's or the season's entry, for the battle map's there.
    void setEntryMap(BattleEntry entry, const msg::RefreshPvpMapData& map);
    // The season the season map's battle is fought in.
    void setSeason(const csvrBattle::BattleMainInfo& season);
    // The ranks the arena result carries.
    void setArenaRanks(const ArenaRanks& ranks) { _arenaRanks = ranks; }
    // A replay reads the process's tables and files; a client in the same
    // process (a test) holds this lock while it reads them too. Not owned;
    // null: no lock.
    void setReplayLock(std::mutex* lock) { _replayLock = lock; }

    // 2039 with the stages' progress, for the gateway to send once the
    // log-in is answered.
    Bytes logInCommand() const;

    std::vector<Bytes> answer(const Bytes& body) override;
    // The held logs_first answer once its wait is over.
    std::vector<Bytes> due() override;

    // One line per decision, in order ("stage 101 entered", "unknown stage 7",
    // "short 2036 of 12 bytes", "result: pass", "answer: 2042",
    // "result: round 2: hp", "result: scripts do not load: ...",
    // "result does not parse", "revive granted", "logs in, answered", ...).
    std::vector<std::string> notes() const;
    // The round logs the client uploaded in the current battle, in arrival
    // order.
    std::vector<battle::BattleRoundLog> roundLogs() const;
    // The answers given to the revive requests of the current battle.
    std::vector<bool> revives() const;
    // Every command the mode was asked about, in arrival order.
    std::vector<Bytes> commands() const;
    // The stages' progress as the mode now holds it, by stage.
    std::vector<StageProgress> progress() const;

  private:
    // One battle's map: a dungeon's or a PvP one.
    struct Battlefield {
        bool given = false;  // none: no battle map was given
        bool pvp = false;
        msg::RefreshMapData map;
        msg::RefreshPvpMapData pvpMap;
    };
    // The map an entry fights on: its own (a stage entry's: the stage's
    // among the stage maps; an arena entry's: the opponent's among the arena
    // maps, the first for another opponent), else the battle map.
    Battlefield fieldFor(BattleEntry entry, uint32_t stage = 0, uint64_t opponent = 0) const;
    std::vector<Bytes> arenaCheck(const Bytes& body);
    std::vector<Bytes> enter(const Bytes& body);
    // The entry of the mode's own command, once it named this battle: the
    // acknowledgement first, then 2037, the map and the connect result.
    std::vector<Bytes> enterAs(BattleEntry entry, const std::string& what, std::vector<Bytes> first,
                               bool connectResult, uint32_t connectKind, uint64_t opponent = 0);
    // Under _mutex; the entry's map becomes the battle's.
    std::vector<Bytes> enterLocked(BattleEntry entry, const std::string& what, std::vector<Bytes> first,
                                   bool connectResult, uint32_t connectKind, uint32_t stage = 0,
                                   uint64_t opponent = 0);
    // After an arena result of the battle's map (`answers` holding its 2200):
    // the new best's 2198 and 2199, and the session's best from then on;
    // under _mutex.
    void arenaBest(bool win, std::vector<Bytes>& answers, std::vector<std::string>& named);
    // The battle's map from now on; under _mutex.
    void fightOn(const Battlefield& field);
    std::vector<Bytes> castleAttack(const std::string& bytes);
    std::vector<Bytes> seasonChallenge(const std::string& bytes);
    std::vector<Bytes> result(const std::string& bytes);
    // A skipped battle: fought out here, answered with battle.SkillBattleRet
    // and the mode's result.
    std::vector<Bytes> skip(const std::string& bytes);
    std::vector<Bytes> roundLog(const std::string& bytes);
    std::vector<Bytes> relive();
    std::vector<Bytes> sweep(const Bytes& body);
    std::vector<Bytes> chest(const std::string& bytes);
    // A won dungeon stage's new progress: its 2040, the line naming it added
    // to `named`; under _mutex.
    Bytes passStage(const battle::ReqLeaveMap& submitted, std::vector<std::string>& named);
    // 2040 of a stage's progress; under _mutex.
    Bytes stageCommand(uint32_t stage) const;
    // The pass message of the battle's mode.
    Bytes passAnswer(GameType gameType, BattleEntry entry, const battle::ReqLeaveMap& result) const;
    // The won stage's coins and experience and the stones the result gathered.
    StageAmounts stageAmounts(const battle::ReqLeaveMap& result) const;
    void note(const std::string& line);  // under _mutex

    BattleSettings _settings;
    BattleEntry _entry = BattleEntry::Stage;                          // the last entry's, under _mutex
    Battlefield _home;                                                // the battle map
    std::map<BattleEntry, msg::RefreshPvpMapData> _entryMaps;         // the season's
    std::map<uint64_t, msg::RefreshPvpMapData> _arenaMaps;            // by opponent
    std::map<uint32_t, std::vector<msg::RefreshMapData>> _stageMaps;  // by stage, in order
    std::map<uint32_t, size_t> _stageEntries;                         // entries of each stage so far
    // The current battle's map (the last entry's), which its result is verified on.
    bool _pvp = false;
    msg::RefreshMapData _map;
    msg::RefreshPvpMapData _pvpMap;
    csvrBattle::BattleMainInfo _season;
    ArenaRanks _arenaRanks;
    std::mutex* _replayLock = nullptr;

    mutable std::mutex _mutex;  // what follows: the gateway's thread writes, tests read
    std::vector<std::string> _notes;
    std::vector<battle::BattleRoundLog> _logs;
    std::vector<bool> _revives;
    std::vector<Bytes> _commands;
    std::map<uint32_t, StageProgress> _progress;
    std::map<uint32_t, std::set<uint32_t>> _chestsClaimed;  // chapter -> thresholds
    bool _shortRewardSent = false;                          // short_reward: once
    bool _firstStageRefused = false;                        // refuse_first: once
    // logs_first: the answer held back until this many logs have come, or
    // until the deadline.
    std::vector<Bytes> _heldAnswer;
    std::vector<std::string> _heldNames;  // its notes
    size_t _logsFrom = 0;                 // the logs kept when they were asked for
    size_t _logsAwaited = 0;
    std::chrono::steady_clock::time_point _logsDeadline;
};

}  // namespace loopservers
