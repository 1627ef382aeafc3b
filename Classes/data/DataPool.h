#pragma once
// The client state that belongs to no single screen: the battle-map geometry,
// the home-city weather, two per-player preferences, the last dungeon
// competition messages and flags one screen sets for another. The per-mode
// data objects live in their features' folders and the battle scene with the
// battle. Created on first use (after the tables have loaded: some members read
// them while they are built) and destroyed at teardown; a new login keeps
// everything it holds. Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "DataProperty.h"
#include "Signal.h"
#include "Singleton.h"
#include "copy.pb.h"
#include "engine/core/Geometry.h"

namespace pb {
class weather_main_main;
}

// A tile of the battle map given in integers.
struct TilePoint {
    int x = 0;
    int y = 0;
};

class DataPool : public Zov::Singleton<DataPool> {
  public:
    static constexpr float kTileSize = 160.0f;
    static constexpr int kMapTiles = 4;
    static constexpr const char* kBattleSceneName = "gameMapScene";
    static constexpr float kDefaultAnimateSpeed = 1.2f;

    // Set once the player's main record has arrived.
    static bool m_bIsLogin;

    DataPool();
    ~DataPool() override;

    ZOV_DATA_PROPERTY(bool, ShowCompetition)
    ZOV_DATA_PROPERTY(bool, ShowCompetitor)
    ZOV_DATA_PROPERTY(bool, GmAutoFight)
    ZOV_DATA_PROPERTY(bool, GmSpeed)
    ZOV_DATA_PROPERTY(uint32_t, WeatherId)
    ZOV_DATA_PROPERTY(uint32_t, CurrentMapId)
    // Whether a castle war is open; every set tells the screens that show it.
    virtual bool getCastleWarOn() const { return mCastleWarOn; }
    virtual void setCastleWarOn(bool on);
    ZOV_DATA_PROPERTY(int, OtherUserLevel)
    // The guild mercenary slot (0-3) whose dispatch button was pressed last.
    ZOV_DATA_PROPERTY(int, MercenaryDispatchSlot)

    void initDataPool() {}

    struct Signals {
        // The castle war was opened (true) or closed (false).
        Zov::Signal<bool> castleWarOnChanged;
    };
    // Outlive the instance, so a screen may connect before it is made.
    static Signals& signals();

    // True while the panel registry shows the battle scene.
    bool isInBattle() const;

    // Battle-map geometry: column x from the left, row y from the top, pixel
    // origin at the bottom left.
    engine::Vec2 positionAt(const engine::Vec2& tile) const;
    engine::Vec2 tileAtPosition(const engine::Vec2& point) const;
    engine::Vec2 tileCenterPoint(const engine::Vec2& tile) const;
    // The mean of the tiles' centres; the zero point for an empty list.
    engine::Vec2 positionAt(const std::vector<engine::Vec2>& tiles) const;
    engine::Vec2 positionAt(const std::vector<TilePoint>& tiles) const;
    const engine::Size& getTileSize() const { return mTileSize; }
    const engine::Size& getMapSize() const { return mMapSize; }
    const engine::Size& getMapTiles() const { return mMapTiles; }

    // The last dungeon competition messages; the dungeon handler fills them.
    copy::CopyCompetition& getCopyCompetition() { return mCompetition; }
    copy::CopyCompetitor& getCopyCompetitor() { return mCompetitor; }
    void setCopyCompetition(const copy::CopyCompetition& race) { mCompetition.CopyFrom(race); }
    void setCopyCompetitor(const copy::CopyCompetitor& rival) { mCompetitor.CopyFrom(rival); }

    // Per-player preferences in the stored settings.
    bool getMusicState() const;
    void setMusicState(bool on);
    float getAnimateSpeed();
    void setAnimateSpeed(float speed);

    // Home-city weather.
    uint32_t getRandomWeather();
    // The weather for a pick in [0, total): the first id (ascending) whose
    // running total is at least pick; 0 when none qualifies.
    uint32_t weatherForPick(uint32_t pick) const;
    // The pick for a draw of lrand48 (0 to 2^31 - 1): draw / 2^31 x total in
    // single precision, kept below the total (0 when the total is 0).
    static uint32_t pickFromDraw(long draw, uint32_t total);
    void resetWeather(uint32_t weatherId);
    bool loadWeatherInfo(const pb::weather_main_main& row);
    uint32_t getWeatherTotal() const { return mWeatherTotal; }
    uint32_t getWeatherExpiry() const { return mWeatherExpiry; }
    const std::map<uint32_t, uint32_t>& getWeatherTable() const { return mWeatherTable; }

    // A unit attribute for the hero screens: (base + factor x the level's
    // ability value) x the multiplier of the star count's row (star + 1), in
    // single precision. A star without a row multiplies by 0.
    float getBaseValue(int base, float factor, int star, int level) const;
    // The stat the hero screens show for a table's base and growth: that
    // value truncated. The table's figures may be anything: a base past the
    // int range holds at its bound, a value past it shows its bound, one not
    // a number 0.
    int getShownBaseValue(uint32_t base, float growth, uint32_t star, uint32_t level) const;

  private:
    // The first weather (ascending id) whose running total is at least pick.
    std::map<uint32_t, uint32_t>::const_iterator findWeather(uint32_t pick) const;

    engine::Size mTileSize{kTileSize, kTileSize};
    engine::Size mMapSize{kTileSize * kMapTiles, kTileSize* kMapTiles};
    engine::Size mMapTiles{static_cast<float>(kMapTiles), static_cast<float>(kMapTiles)};
    float mAnimateSpeed = 1.0f;
    bool mShowCompetition = false;
    bool mShowCompetitor = false;
    bool mGmAutoFight = false;
    bool mGmSpeed = false;
    uint32_t mWeatherId = 0;
    uint32_t mCurrentMapId = 0;
    bool mCastleWarOn = false;
    int mOtherUserLevel = 0;
    int mMercenaryDispatchSlot = 0;
    uint32_t mWeatherExpiry = 0;
    uint32_t mWeatherTotal = 0;
    std::map<uint32_t, uint32_t> mWeatherTable;  // weather id -> running weight
    copy::CopyCompetition mCompetition;
    copy::CopyCompetitor mCompetitor;
};
