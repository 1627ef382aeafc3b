#include "CastleWarData.h"

#include <algorithm>
#include <limits>

#include "Castle_War_buff.pb.h"
#include "Castle_War_car.pb.h"
#include "CmdHandler.h"
#include "TableCatalogue.h"
#include "Trace.h"

namespace {

// The place of a relative city index: team 1 holds places 1 and 2, any other
// team value counts as team 0, which holds 3 and 4.
uint32_t placeOf(int index, uint32_t team) {
    static constexpr uint32_t kTeam1[4] = {1, 2, 3, 4};
    static constexpr uint32_t kTeam0[4] = {3, 4, 1, 2};
    if (index < 0 || index > 3) {
        return 0;
    }
    return team == 1 ? kTeam1[index] : kTeam0[index];
}

}  // namespace

bool sortEnmey(CastlePlayerData a, CastlePlayerData b) {
    // The keys come from the list, so the entry found by both keys carries
    // the key's own refresh type.
    const bool leftVehicle = a.refreshType == 0;
    const bool rightVehicle = b.refreshType == 0;
    if (leftVehicle != rightVehicle) {
        return leftVehicle;
    }
    // The low 32 bits compared as unsigned numbers: a signed difference of
    // them is no strict weak order, which std::sort must have.
    return static_cast<uint32_t>(a.enemyId) > static_cast<uint32_t>(b.enemyId);
}

CastleWarData::CastleWarData() {
    TRACE("[data] %s built", "CastleWarData");
    initTableNumInfo();
}

CastleWarData::~CastleWarData() {
    TRACE("[data] %s released", "CastleWarData");
}

CastleWarData::Signals& CastleWarData::signals() {
    static Signals s;
    return s;
}

void CastleWarData::updateCityInfo(const battle::CityBattleCityData& message) {
    _cityData.CopyFrom(message);
    signals().cityDataChanged.emit();
}

void CastleWarData::getCityInfo(int index, battle::CityState& city) const {
    const uint32_t place = placeOf(index, _userData.team());
    for (const battle::CityState& state : _cityData.city_data()) {
        if (state.place() == place) {
            city.CopyFrom(state);
            return;
        }
    }
}

void CastleWarData::updateUserInfo(const battle::CityBattleUserData& message) {
    _userData.CopyFrom(message);
    signals().userDataChanged.emit();
}

void CastleWarData::updateRankInfo(const battle::RankRet& message) {
    _rankData.CopyFrom(message);
    signals().rankChanged.emit();
}

void CastleWarData::updateFarmInfo(const battle::StopFarm& message) {
    setUserMaxFarm(static_cast<int>(message.maxhit()));
    setUserMaxFarmRank(static_cast<int>(message.rank()));
    _farmData.CopyFrom(message);
}

void CastleWarData::updateCityBattleWood(const battle::CityBattleWood& message) {
    _woodData.CopyFrom(message);
    signals().woodChanged.emit();
}

void CastleWarData::setInCastleWar(bool in) {
    _inCastleWar = in;
    _refreshElapsed = 0.0f;
}

void CastleWarData::updateCastleInfo(float dt) {
    if (!_inCastleWar) {
        return;
    }
    _refreshElapsed += dt;
    if (_refreshElapsed > kRefreshSeconds) {
        // The answer is ignored: the fresh state comes as city and user data.
        battle::EnterScene request;
        request.set_place(kRefreshPlace);
        CmdHandler::instance()->send_protomsg(request);
        _refreshElapsed = 0.0f;
    }
}

void CastleWarData::initTableNumInfo() {
    _tableVehicleNum = 0;
    _tableBuffNum = 0;
    _tableVehicleNum = tbx::Castle_War_car().datas_size();
    _tableBuffNum = tbx::Castle_War_buff().datas_size();
}

int CastleWarData::getBuffNumByBaseId(int buffId, bool onlyType1) const {
    // Summed wide and held at the int's top: the counts come from the server.
    uint64_t sum = 0;
    for (const battle::BuyBuffData& bought : _userData.buy_buff_data()) {
        if (bought.buffid() != static_cast<uint32_t>(buffId) || (onlyType1 && bought.type() != 1)) {
            continue;
        }
        sum = std::min<uint64_t>(sum + bought.num(), std::numeric_limits<int>::max());
    }
    return static_cast<int>(sum);
}

const battle::CityBattleEnemyData* CastleWarData::getEnemyDataByThisIdAndType(uint64_t enemyId,
                                                                              int refreshType) const {
    // None when nothing matches both keys: another enemy's record would
    // show the wrong player in that row.
    for (const battle::CityBattleEnemyData& enemy : _userData.enemy()) {
        if (enemy.enemyid() == enemyId && enemy.refresh_type() == static_cast<uint32_t>(refreshType)) {
            return &enemy;
        }
    }
    return nullptr;
}

void CastleWarData::sortEnemyData() {
    _sortedEnemies.clear();
    for (const battle::CityBattleEnemyData& enemy : _userData.enemy()) {
        CastlePlayerData key;
        key.enemyId = enemy.enemyid();
        key.refreshType = enemy.refresh_type();
        _sortedEnemies.push_back(key);
    }
    std::sort(_sortedEnemies.begin(), _sortedEnemies.end(), sortEnmey);
}

CastleWarData* getCastleWarData() {
    return CastleWarData::instance();
}
