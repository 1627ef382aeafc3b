#pragma once
// The cross-server season state, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown; construction and destruction are traced as
// "[data] UnitFightData built" / "[data] UnitFightData released" so that the
// build order can be checked.
//
// It mirrors what the server last sent: the season state of the last
// BattleMainInfo (replaced whole, opponents included, with the two prices
// read from the season's settings) and the last season-end record, which the
// main frame shows on each entry while it is pending. It shows nothing: the
// season panels follow its signals.
#include <cstdint>
#include <string>
#include <vector>

#include "CrossServerBattle.pb.h"
#include "Signal.h"
#include "Singleton.h"

// One of an opponent's heroes.
struct UnitFightMemInfo {
    uint32_t baseid = 0;  // hero base id
    uint32_t level = 0;
    uint32_t fightCapacity = 0;
};

// One reward for beating an opponent.
struct UnitFightRewardInfo {
    uint32_t itemid = 0;
    uint32_t num = 0;
};

// One opponent, as the server sent it.
struct UnitFightTarget {
    std::string platform;
    std::string phoneSys;
    std::string zonenum;
    uint32_t zoneid = 0;
    uint32_t fight_capacity = 0;
    uint64_t charid = 0;  // sent back when challenging
    uint32_t rank = 0;
    uint32_t level = 0;
    std::string name;
    uint32_t leaderid = 0;  // hero base id of the leader (the portrait)
    uint32_t state = 0;
    bool defeated = false;  // state 2
    std::vector<UnitFightMemInfo> cards;
    std::vector<UnitFightRewardInfo> items;
};

// The player's season state.
struct UnitFightInfo {
    uint32_t score = 0;
    uint32_t rank = 0;             // 0: none
    uint32_t refresh_num = 0;      // free refreshes left
    uint32_t left_num = 0;         // fights left
    uint32_t race_id = 0;          // the season number
    uint32_t end_time = 0;         // server seconds
    uint32_t next_start_time = 0;  // server seconds
    uint32_t buy_battle_num = 0;
    uint32_t buy_battle_cost = 0;  // diamonds of the next fight bought
    uint32_t buy_refresh_num = 0;
    uint32_t buy_refresh_cost = 0;  // diamonds of the next paid refresh
    bool isopen = false;
    std::string platform;
    std::string phoneSys;
    std::string zonenum;
    std::string name;
    uint32_t zoneid = 0;  // the division

    // The fights the player's VIP level still lets buy (never below 0).
    uint32_t getCanBuyFightNum() const;
};

class UnitFightData : public Zov::Singleton<UnitFightData> {
  public:
    // The settings rows of the two prices (value1 + bought × value2).
    static constexpr unsigned kRefreshCostRow = 3;
    static constexpr unsigned kFightCostRow = 5;

    UnitFightData();
    ~UnitFightData() override;
    UnitFightData(const UnitFightData&) = delete;
    UnitFightData& operator=(const UnitFightData&) = delete;

    const UnitFightInfo* getUnitFightInfo() const { return &_unitFightInfo; }
    // The opponent at the index, or null past the list (a negative index too).
    const UnitFightTarget* getUnitFightTargetByIndex(int index) const;
    size_t getUnitFightTargetCount() const { return _unitFightTargets.size(); }
    // Replaces the season state and the opponents; raises seasonChanged.
    void receiveUnitFightInfo(const csvrBattle::BattleMainInfo& message);

    // Whether the season's finish screen waits to be shown, and its record.
    virtual bool getShowFinish() const { return _showFinish; }
    virtual void setShowFinish(bool show) { _showFinish = show; }
    const csvrBattle::ActivityEnd& getFinishInfo() const { return _finishInfo; }
    // Stores the record and marks it pending; raises seasonEnded.
    void setFinishInfo(const csvrBattle::ActivityEnd& info);
    // A challenge the server refused (StartBattle's ret); raises refused.
    void refuseBattle(uint32_t ret);

    struct Signals {
        // A new season state, opponents included (the season panel redraws).
        Zov::Signal<> seasonChanged;
        // The opponents were replaced (the opponent detail refills).
        Zov::Signal<> opponentsChanged;
        // The season ended (the detail closes, the season panel shows the end).
        Zov::Signal<const csvrBattle::ActivityEnd&> seasonEnded;
        // A challenge refused, by ret (4: no fights left; the detail closes
        // and the buy popup opens).
        Zov::Signal<uint32_t> refused;
    };
    // They belong to the class, so a panel may connect before the data exists.
    static Signals& signals();

  private:
    bool _showFinish = false;
    UnitFightInfo _unitFightInfo;
    std::vector<UnitFightTarget> _unitFightTargets;
    csvrBattle::ActivityEnd _finishInfo;
};

// The one UnitFightData, created on first use.
UnitFightData* getUnitFightData();
