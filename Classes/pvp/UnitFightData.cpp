/*
 * Keeps the season state and opponent list from the latest server message and tells listeners when
 * they change. receiveUnitFightInfo copies the message, derives the two prices from the settings
 * table, rebuilds the opponents through targetOf and emits its signals last. setFinishInfo follows
 * the same store-then-emit order, while refuseBattle only passes a code on. The number of fights
 * still on sale is worked out on request from the VIP table.
 */
#include "UnitFightData.h"

#include "CharacterMainData.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "pk_All_Servers_settings.pb.h"
#include "vipRight_base.pb.h"

namespace {

// value1 + bought × value2 of the settings row; a missing row is all zero.
uint32_t priceOf(unsigned row, uint32_t bought) {
    // With value1 20, value2 10 and 3 already bought, the price is 20 + 3 × 10 = 50; the first
    // purchase costs value1 alone.
    const pb::pk_All_Servers_settings_settings& settings = tbx::pk_All_Servers_settings(row);
    return settings.value1() + bought * settings.value2();
}

uint32_t vipLevel() {
    // Without a character or its main data the level counts as 0, so getCanBuyFightNum reads the
    // row with id 1.
    if (!SceneMainCharacter::exists() || SceneMainCharacter::instance()->GetMainData() == nullptr) {
        return 0;
    }
    return SceneMainCharacter::instance()->GetMainData()->vipLevel;
}

UnitFightTarget targetOf(const csvrBattle::EnemyInfo& enemy) {
    UnitFightTarget target;
    target.platform = enemy.platform();
    target.phoneSys = enemy.phonesys();
    target.zonenum = enemy.zonenum();
    target.zoneid = enemy.zoneid();
    target.fight_capacity = enemy.fight_capacity();
    target.charid = enemy.charid();
    target.rank = enemy.rank();
    target.level = enemy.level();
    target.name = enemy.name();
    target.leaderid = enemy.leaderid();
    target.state = enemy.state();
    target.defeated = enemy.state() == 2;
    target.cards.reserve(static_cast<size_t>(enemy.cards_size()));
    for (const csvrBattle::CardBaseInfo& card : enemy.cards()) {
        target.cards.push_back({card.baseid(), card.level(), card.fightcapacity()});
    }
    target.items.reserve(static_cast<size_t>(enemy.items_size()));
    for (const csvrBattle::AwardInfo& item : enemy.items()) {
        target.items.push_back({item.itemid(), item.num()});
    }
    return target;
}

}  // namespace

uint32_t UnitFightInfo::getCanBuyFightNum() const {
    // The VIP table's rows start at level 0 with id 1.
    const int32_t allowed = tbx::vipRight_base(vipLevel() + 1).pkallserverstimes();
    // Signed 64-bit arithmetic lets the difference go below zero: 5 allowed and 7 bought give -2
    // and so 0, where 32-bit unsigned subtraction would wrap to 4294967294.
    const int64_t left = static_cast<int64_t>(allowed) - static_cast<int64_t>(buy_battle_num);
    return left > 0 ? static_cast<uint32_t>(left) : 0;
}

UnitFightData::UnitFightData() {
    TRACE("[data] %s built", "UnitFightData");
}

UnitFightData::~UnitFightData() {
    TRACE("[data] %s released", "UnitFightData");
}

const UnitFightTarget* UnitFightData::getUnitFightTargetByIndex(int index) const {
    // The cast turns -1 into 4294967295, which fails the same size test as an index past the end.
    const auto at = static_cast<size_t>(static_cast<unsigned>(index));
    return at < _unitFightTargets.size() ? &_unitFightTargets[at] : nullptr;
}

void UnitFightData::receiveUnitFightInfo(const csvrBattle::BattleMainInfo& message) {
    UnitFightInfo& info = _unitFightInfo;
    info.score = message.score();
    info.rank = message.rank();
    info.refresh_num = message.refresh_num();
    info.left_num = message.left_num();
    info.race_id = message.race_id();
    info.end_time = message.end_time();
    info.next_start_time = message.next_start_time();
    info.buy_battle_num = message.buy_battle_num();
    info.buy_refresh_num = message.buy_refresh_num();
    info.isopen = message.isopen();
    info.platform = message.platform();
    info.phoneSys = message.phonesys();
    info.zonenum = message.zonenum();
    info.name = message.name();
    info.zoneid = message.zoneid();
    // Must follow the copies above, because both prices are computed from the counts just stored.
    info.buy_battle_cost = priceOf(kFightCostRow, info.buy_battle_num);
    info.buy_refresh_cost = priceOf(kRefreshCostRow, info.buy_refresh_num);

    // Pointers handed out by getUnitFightTargetByIndex are invalid from here on; a listener has to
    // fetch them again on opponentsChanged.
    _unitFightTargets.clear();
    _unitFightTargets.reserve(static_cast<size_t>(message.enemys_size()));
    for (const csvrBattle::EnemyInfo& enemy : message.enemys()) {
        _unitFightTargets.push_back(targetOf(enemy));
    }
    signals().opponentsChanged.emit();
    signals().seasonChanged.emit();
}

void UnitFightData::setFinishInfo(const csvrBattle::ActivityEnd& info) {
    _finishInfo.CopyFrom(info);
    // Set before the signal, so a listener already sees the record as pending and can clear the
    // mark itself.
    _showFinish = true;
    signals().seasonEnded.emit(_finishInfo);
}

void UnitFightData::refuseBattle(uint32_t ret) {
    signals().refused.emit(ret);
}

UnitFightData::Signals& UnitFightData::signals() {
    static Signals s;
    return s;
}

UnitFightData* getUnitFightData() {
    return UnitFightData::instance();
}
