#pragma once
// The castle siege as the client knows it: the last city data, the player's
// own war data, the ranking, the last wood-cutting result and the lumber-yard
// list, each a whole copy of what the server sent, plus the row counts of the
// shop's two tables. It also owns the refresh tick that asks the server for
// fresh state while the player is inside the war. The handlers fill it; the
// castle-war panels read it and follow its signals while they are on screen.
//
// One of the per-mode data objects: created on first use (the shell builds
// them all at start-up, after the tables, in a fixed order) and released at
// teardown; both are traced ("[data] CastleWarData built" / "released").
// Main thread.
#include <cstdint>
#include <vector>

#include "Signal.h"
#include "Singleton.h"
#include "battle.pb.h"

// The key of one enemy of the user data's list.
struct CastlePlayerData {
    uint64_t enemyId = 0;
    uint32_t refreshType = 0;  // 0 a siege vehicle, other values a player
};

// Siege vehicles first, then players; within each group the higher id first.
bool sortEnmey(CastlePlayerData a, CastlePlayerData b);

class CastleWarData : public Zov::Singleton<CastleWarData> {
  public:
    // Strictly more than this many seconds inside the war send a refresh.
    static constexpr float kRefreshSeconds = 5.0f;
    // The place the refresh request carries (the war map itself).
    static constexpr uint32_t kRefreshPlace = 99;

    CastleWarData();
    ~CastleWarData() override;
    CastleWarData(const CastleWarData&) = delete;
    CastleWarData& operator=(const CastleWarData&) = delete;

    virtual int getTableBuffNum() const { return _tableBuffNum; }
    virtual void setTableBuffNum(int value) { _tableBuffNum = value; }
    virtual int getTableVehicleNum() const { return _tableVehicleNum; }
    virtual void setTableVehicleNum(int value) { _tableVehicleNum = value; }
    virtual int getFarmType() const { return _farmType; }
    virtual void setFarmType(int value) { _farmType = value; }
    virtual int getUserMaxFarm() const { return _userMaxFarm; }
    virtual void setUserMaxFarm(int value) { _userMaxFarm = value; }
    virtual int getUserMaxFarmRank() const { return _userMaxFarmRank; }
    virtual void setUserMaxFarmRank(int value) { _userMaxFarmRank = value; }

    void updateCityInfo(const battle::CityBattleCityData& message);
    const battle::CityBattleCityData& getCityInfo() const { return _cityData; }
    // Copies into `city` the city at the place of the relative index (0 own
    // yard, 1 own town, 2 enemy yard, 3 enemy town, by the player's team);
    // `city` stays as it was when no city has that place.
    void getCityInfo(int index, battle::CityState& city) const;
    void updateUserInfo(const battle::CityBattleUserData& message);
    const battle::CityBattleUserData& getUserInfo() const { return _userData; }
    void updateRankInfo(const battle::RankRet& message);
    const battle::RankRet& getRankInfo() const { return _rankData; }
    // Keeps the best hit count and its rank of the result, then the result.
    void updateFarmInfo(const battle::StopFarm& message);
    const battle::StopFarm& getFarmInfo() const { return _farmData; }
    void updateCityBattleWood(const battle::CityBattleWood& message);
    const battle::CityBattleWood& getCityBattleWood() const { return _woodData; }

    bool isInCastleWar() const { return _inCastleWar; }
    // Also restarts the wait for the next refresh.
    void setInCastleWar(bool in);
    // The refresh tick, called by the frame driver with each frame's time.
    virtual void updateCastleInfo(float dt);
    float getRefreshElapsed() const { return _refreshElapsed; }

    // Recounts the rows of Castle_War_car and Castle_War_buff.
    void initTableNumInfo();
    // Bought units of a buff; only the diamond purchases (type 1) when asked.
    int getBuffNumByBaseId(int buffId, bool onlyType1) const;
    // The earliest enemy with both this id and this refresh type, or null.
    const battle::CityBattleEnemyData* getEnemyDataByThisIdAndType(uint64_t enemyId, int refreshType) const;
    // Rebuilds the display order of the enemies.
    void sortEnemyData();
    const std::vector<CastlePlayerData>& getSortedEnemies() const { return _sortedEnemies; }

    struct Signals {
        // Each carries the store's new copy; the open panels redraw.
        Zov::Signal<> cityDataChanged;
        Zov::Signal<> userDataChanged;
        Zov::Signal<> rankChanged;
        Zov::Signal<> woodChanged;
    };
    // Outlive the instance, so a panel may connect before the store is made.
    static Signals& signals();

  private:
    std::vector<CastlePlayerData> _sortedEnemies;
    bool _inCastleWar = false;
    battle::CityBattleCityData _cityData;
    battle::CityBattleUserData _userData;
    int _tableBuffNum = 0;
    int _tableVehicleNum = 0;
    battle::RankRet _rankData;
    battle::StopFarm _farmData;
    float _refreshElapsed = 0.0f;
    int _farmType = 1;
    int _userMaxFarm = 0;
    int _userMaxFarmRank = 0;
    battle::CityBattleWood _woodData;
};

// The one CastleWarData, created on first use.
CastleWarData* getCastleWarData();
