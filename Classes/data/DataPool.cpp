/*
 * Works out battle-map positions, per-player settings, the home-city weather and unit attribute
 * values, taking table rows from tbx and the clock and scene name from gameDataListener(). The
 * constructor turns the weather weights into running totals; getRandomWeather scales a random draw
 * to the last total, looks the pick up there and keeps the result until its expiry. The music and
 * speed settings are stored under a key that contains the player's id, so nothing is written to
 * them before a main record exists.
 */
#include "DataPool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "GameDataListener.h"
#include "NumberCast.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "engine/files/UserDefault.h"
#include "unitlevelability.pb.h"
#include "unitstar.pb.h"
#include "weather_main.pb.h"

namespace {

// The headless engine draws at one design pixel per point.
constexpr float kContentScaleFactor = 1.0f;

// The per-player settings key, or empty without a main record.
std::string playerKey(const char* pattern) {
    const Cmd::CharacterMainData* data = getMainData();
    if (data == nullptr) {
        return std::string();
    }
    char id[32];
    std::snprintf(id, sizeof(id), "%llu", static_cast<unsigned long long>(data->charid));
    char key[64];
    // The pattern is itself the format string, so it must hold exactly one %s and no other
    // conversion. With charid 42, "MusicState_%s" becomes MusicState_42.
    std::snprintf(key, sizeof(key), pattern, id);
    return key;
}

}  // namespace

bool DataPool::m_bIsLogin = false;

DataPool::DataPool() {
    tbx::weather_main().for_each([this](const pb::weather_main_main& row) { return loadWeatherInfo(row); });
}

DataPool::~DataPool() = default;

DataPool::Signals& DataPool::signals() {
    static Signals s;
    return s;
}

void DataPool::setCastleWarOn(bool on) {
    mCastleWarOn = on;
    // Emitted after the store, so a listener that calls getCastleWarOn already reads the new
    // value.
    signals().castleWarOnChanged.emit(on);
}

bool DataPool::isInBattle() const {
    return gameDataListener().currentSceneName() == kBattleSceneName;
}

engine::Vec2 DataPool::positionAt(const engine::Vec2& tile) const {
    const float x = tile.x * kTileSize;
    // Rows count down from the top while pixels count up from the bottom. The result is the tile's
    // lower left corner: tile (0, 0) gives (0, 480) and tile (1, 3) gives (160, 0).
    const float y = (kMapTiles - tile.y - 1) * kTileSize;
    return engine::Vec2(x / kContentScaleFactor, y / kContentScaleFactor);
}

engine::Vec2 DataPool::tileCenterPoint(const engine::Vec2& tile) const {
    return positionAt(tile) + engine::Vec2(kTileSize * 0.5f, kTileSize * 0.5f);
}

engine::Vec2 DataPool::tileAtPosition(const engine::Vec2& point) const {
    const int column = static_cast<int>(point.x / kTileSize);
    // Distance from the map's top edge. At y 560 it is 80, so row 0; at y 480 it is 160, which
    // divides to row 1 and is moved back to row 0 below. The row is not limited to the map: y 640
    // gives -1.
    const float d = kTileSize * kMapTiles - point.y;
    int row = static_cast<int>(d / kTileSize);
    if (static_cast<int>(d) % static_cast<int>(kTileSize) <= 0) {
        row -= 1;  // a point on a tile's lower edge belongs to that tile
    }
    return engine::Vec2(static_cast<float>(column), static_cast<float>(row));
}

engine::Vec2 DataPool::positionAt(const std::vector<engine::Vec2>& tiles) const {
    engine::Vec2 sum;
    // Leaves before the division by the tile count, which would be zero here.
    if (tiles.empty()) {
        return sum;
    }
    for (const engine::Vec2& tile : tiles) {
        // Tiles (0, 0) and (1, 0) have centres (80, 560) and (240, 560), so their mean is (160,
        // 560), the middle of the shared edge.
        sum = sum + tileCenterPoint(tile);
    }
    const float n = static_cast<float>(tiles.size());
    return engine::Vec2(sum.x / n, sum.y / n);
}

engine::Vec2 DataPool::positionAt(const std::vector<TilePoint>& tiles) const {
    std::vector<engine::Vec2> points;
    points.reserve(tiles.size());
    for (const TilePoint& tile : tiles) {
        points.emplace_back(static_cast<float>(tile.x), static_cast<float>(tile.y));
    }
    return positionAt(points);
}

bool DataPool::getMusicState() const {
    const std::string key = playerKey("MusicState_%s");
    if (key.empty()) {
        // Music counts as on both without a player and for a player who has stored no choice.
        return true;
    }
    return engine::UserDefault::getInstance()->getBoolForKey(key.c_str(), true);
}

void DataPool::setMusicState(bool on) {
    const std::string key = playerKey("MusicState_%s");
    if (!key.empty()) {
        engine::UserDefault::getInstance()->setBoolForKey(key.c_str(), on);
    }
}

float DataPool::getAnimateSpeed() {
    const std::string key = playerKey("AnimateSpeed_%s");
    if (!key.empty()) {
        // Refreshes the member from the settings, which is why this getter is not const. Without a
        // main record the last speed set is returned, or the initial 1.0; a player with nothing
        // stored gets 1.2.
        mAnimateSpeed = engine::UserDefault::getInstance()->getFloatForKey(key.c_str(), kDefaultAnimateSpeed);
    }
    return mAnimateSpeed;
}

void DataPool::setAnimateSpeed(float speed) {
    mAnimateSpeed = speed;
    const std::string key = playerKey("AnimateSpeed_%s");
    if (!key.empty()) {
        engine::UserDefault::getInstance()->setFloatForKey(key.c_str(), speed);
    }
}

bool DataPool::loadWeatherInfo(const pb::weather_main_main& row) {
    // Weights 10, 30 and 60 for ids 1, 2 and 3 are stored as 10, 40 and 100. The search walks ids
    // in ascending order, so the totals rise along it only when the rows arrive in that order too.
    mWeatherTotal += row.weight();
    mWeatherTable.emplace(row.id(), mWeatherTotal);
    return true;
}

std::map<uint32_t, uint32_t>::const_iterator DataPool::findWeather(uint32_t pick) const {
    // With totals 10, 40 and 100, pick 10 still finds the first id and pick 11 the second.
    return std::find_if(
        mWeatherTable.begin(), mWeatherTable.end(),
        [pick](const std::pair<const uint32_t, uint32_t>& entry) { return entry.second >= pick; });
}

uint32_t DataPool::weatherForPick(uint32_t pick) const {
    const auto it = findWeather(pick);
    return it == mWeatherTable.end() ? 0 : it->first;
}

uint32_t DataPool::pickFromDraw(long draw, uint32_t total) {
    if (total == 0) {
        return 0;
    }
    // A draw of 2^30 is half the range, so with a total of 100 it scales to 50.
    const float scaled = static_cast<float>(draw / 2147483648.0) * static_cast<float>(total);
    // Single precision rounds the largest draws up to the total itself (or past
    // the largest uint32): keep the pick below the total before converting.
    if (!(scaled < static_cast<float>(total))) {
        return total - 1;
    }
    // Converting a negative float to an unsigned integer is undefined, so anything not above zero
    // becomes 0 first.
    const uint32_t pick = scaled > 0.0f ? static_cast<uint32_t>(scaled) : 0;
    return pick < total ? pick : total - 1;
}

uint32_t DataPool::getRandomWeather() {
    const uint64_t now = gameDataListener().systemTime();
    // The expiry starts at 0, so the first call draws. The comparison is strict: in the very
    // second of the expiry a new weather is drawn.
    if (mWeatherExpiry > now) {
        return mWeatherId;
    }
    // Without a qualifying entry (an empty table) the weather stays as it is.
    const auto it = findWeather(pickFromDraw(lrand48(), mWeatherTotal));
    if (it != mWeatherTable.end()) {
        resetWeather(it->first);
    }
    return mWeatherId;
}

void DataPool::resetWeather(uint32_t weatherId) {
    mWeatherId = weatherId;
    // The row's time is added to a clock in seconds: a reset at 1000 with a time of 600 holds the
    // weather until 1600.
    mWeatherExpiry =
        static_cast<uint32_t>(gameDataListener().systemTime() + tbx::weather_main(weatherId).time());
}

float DataPool::getBaseValue(int base, float factor, int star, int level) const {
    const float value = static_cast<float>(tbx::unitlevelability(static_cast<unsigned int>(level)).value());
    // The star table is keyed by the star count plus one; the multiplier is
    // that row's, as the upgrade panel and the level-up step read it.
    const float grow = tbx::unitstar(static_cast<unsigned int>(star) + 1u).grow_value();
    // Base 100, factor 2, ability value 50 and multiplier 1.5 give (100 + 100) x 1.5 = 300.
    return (static_cast<float>(base) + factor * value) * grow;
}

int DataPool::getShownBaseValue(uint32_t base, float growth, uint32_t star, uint32_t level) const {
    return Zov::truncatedTo<int>(
        getBaseValue(Zov::clampedTo<int>(base), growth, static_cast<int>(star), static_cast<int>(level)));
}
