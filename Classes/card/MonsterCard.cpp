/*
 * Derives values for one hero card by joining its stored fields with the table rows that its base
 * id and level select. Hero lookups go through row(), and the stats without equipment share one
 * subtraction that stops at zero. Development experience also depends on the card manager, which
 * names the card being developed.
 */
#include "MonsterCard.h"

#include <cstring>

#include "MonsterCardManager.h"
#include "NumberCast.h"
#include "RelationData.h"
#include "TableCatalogue.h"
#include "skillbody.pb.h"
#include "unitdata.pb.h"
#include "unitupgrade.pb.h"

void MonsterCard::setInteam(const uint8_t* flags) {
    // The size comes from the member, so the caller must supply at least four bytes.
    std::memcpy(_inteam, flags, sizeof(_inteam));
}

void MonsterCard::setGearWorn(const uint32_t* worn) {
    std::memcpy(_gearWorn, worn, sizeof(_gearWorn));
}

const pb::unitdata_data& MonsterCard::row() const {
    return tbx::unitdata(getBaseId());
}

uint32_t MonsterCard::getQuality() const {
    return row().quality();
}

uint32_t MonsterCard::getCommandNum() const {
    return row().queuecost();
}

uint32_t MonsterCard::getPrice() const {
    // Plan and level share one key: plan 3 at level 25 reads row 30025, so levels must stay below
    // 10000.
    const uint32_t upgradeId = row().levelexpplan() * 10000 + getLevel();
    return tbx::unitupgrade(upgradeId).totalmoney() / 2;
}

uint32_t MonsterCard::getDeveContriExp() const {
    const pb::unitdata_data& own = row();
    // Single precision, truncated at each step, as the server counts it; a
    // sum past the range (a table's base experience, the record's own) holds
    // at the largest value.
    const float base = static_cast<float>(own.baseexp()) + static_cast<float>(getAcuexp()) * 0.75f;
    const uint32_t exp = Zov::truncatedTo<uint32_t>(base);
    const MonsterCard* target =
        MonsterCardManager::instance()->getCardById(MonsterCardManager::instance()->getDevelopingId());
    // The bonus applies to the truncated sum: 100 base and 50 acuexp give 137.5, cut to 137, then
    // 164.4, cut to 164.
    if (target != nullptr && tbx::unitdata(target->getBaseId()).wuxing() == own.wuxing()) {
        return Zov::truncatedTo<uint32_t>(static_cast<float>(exp) * 1.2f);
    }
    return exp;
}

namespace {
uint32_t withoutPart(uint32_t total, uint32_t part) {
    // 120 less 30 gives 90; 30 less 50 gives 0 instead of wrapping round.
    return part < total ? total - part : 0;
}
}  // namespace

uint32_t MonsterCard::getMainAtk() const {
    return withoutPart(getAttack(), getnewequipatk());
}

uint32_t MonsterCard::getMainDef() const {
    return withoutPart(getDefend(), getnewequipdef());
}

uint32_t MonsterCard::getMainHp() const {
    return withoutPart(getMaxHp(), getnewequiphp());
}

uint32_t MonsterCard::getEquipFighting() const {
    const pb::unitdata_data& hero = row();
    // Single precision, rounded after each addition, as the server sums them.
    float sum = 0;
    sum = static_cast<float>(sum + RelationData::getAttackFightPoint(getnewequipatk(), hero));
    sum = static_cast<float>(sum + RelationData::getDefFightPoint(getnewequipdef(), hero));
    sum = static_cast<float>(sum + RelationData::getHpFightPoint(getnewequiphp(), hero));
    return Zov::truncatedTo<uint32_t>(sum);
}

uint32_t MonsterCard::getFightingCapacityWithNE() const {
    return getFightingCapacity() + getEquipFighting();
}

uint32_t MonsterCard::getHeroSkillAnger() {
    // Looked up again on each call, so a changed base id takes effect.
    _heroSkillAnger = tbx::skillbody(row().activeskill()).angercost();
    return _heroSkillAnger;
}
