// The joint attacks: who strikes a target and in which order, the strikes'
// rolls and damage, knock-flying, the records and the combo preview.
#include <algorithm>
#include <string>

#include "Castle_War_settings.pb.h"
#include "GameGlobalConfig.h"
#include "GameScene.h"
#include "GuildFB_settings.pb.h"
#include "RoundRecords.h"
#include "SceneUnit.h"
#include "TableCatalogue.h"
#include "pk_All_Servers_settings.pb.h"
#include "pksettings.pb.h"
#include "red_cliff_settings.pb.h"
#include "unitdata.pb.h"

namespace {

// The HP a strike of amount leaves, by SceneUnit::reduceHp's rule: a strike
// whose whole points reach the whole points left kills.
uint64_t hpAfter(uint64_t hp, uint64_t amount) {
    // HP and amounts are in thousandths of a point, and the kill test compares whole points only.
    // With hp 5900 and amount 5000, 5 <= 5 holds and the result is 0, although 900 would remain.
    if (hp == 0 || hp / 1000 <= amount / 1000) {
        return 0;
    }
    // This can't wrap below zero: the whole points of hp are greater than those of amount here, so
    // hp itself is greater. With hp 6000 and amount 5999 it leaves 1.
    return hp - amount;
}

}  // namespace

// Appends to out without clearing it, so callers pass an empty vector; units already in it would
// be sorted in and would turn the result true even with no attacker in range. False covers both a
// null or invalid target and a target nobody can reach.
bool GameScene::getEntryAttackList(const SceneUnit* target, std::vector<SceneUnit*>& out) const {
    if (target == nullptr || target->isInvalid()) {
        return false;
    }
    for (const auto& [id, unit] : getEntryMap()) {
        if (unit->isInvalid() || unit->isFriend(target) || !unit->inSkillRange(target)) {
            continue;
        }
        out.push_back(unit);
    }
    if (out.empty()) {
        return false;
    }
    sortAttacker(out);
    return true;
}

// Orders by column first, then by row: (1,5) strikes before (2,0). The order matters for the
// outcome, because attackEntryTogether carries the running combo and the remaining HP from one
// strike to the next.
void GameScene::sortAttacker(std::vector<SceneUnit*>& units) {
    // Two units never share a position; the stable sort keeps id order if
    // they ever did.
    std::stable_sort(units.begin(), units.end(), [](const SceneUnit* a, const SceneUnit* b) {
        const CPoint pa = a->getPos();
        const CPoint pb = b->getPos();
        return pa.x != pb.x ? pa.x < pb.x : pa.y < pb.y;
    });
}

bool GameScene::attackEntry(SceneUnit* target) {
    std::vector<SceneUnit*> attackers;
    if (!getEntryAttackList(target, attackers)) {
        return false;
    }
    // Zeroed before the strikes because sendActionDeadInfo reads this counter afterwards and sends
    // nothing while it is 0.
    setActionDead(0);
    attackEntryTogether(attackers, target);
    sendActionDeadInfo();
    return true;
}

// Runs in three stages: count the strikes, roll them against a local copy of the HP, then apply
// them to the target. The target's real HP is not reduced until the record has been logged and
// queued.
bool GameScene::attackEntryTogether(const std::vector<SceneUnit*>& attackers, SceneUnit* target) {
    auto record = std::make_unique<stAttackData>();
    record->m_id = target->getId();
    // The total has to be known before the first roll, since every strike of a joint attack is
    // scaled by it. An attacker strikes once for each entry getInRangePos gives. Two attackers
    // with one entry each and attack times 2 and 1 give a combo count of 3 and a ratio count of 2.
    for (const SceneUnit* attacker : attackers) {
        std::map<int32_t, CombPos> strikes;
        attacker->getInRangePos(target, strikes);
        for (size_t i = 0; i < strikes.size(); ++i) {
            record->m_combCount += static_cast<uint32_t>(attacker->getAttackTime());
            ++record->m_attackRatioCount;
        }
    }
    // Keeps the highest combo so far, not the latest one.
    if (record->m_combCount > _combCount) {
        _combCount = record->m_combCount;
    }

    // The running HP, passed by reference through the strikes. Reaching 0 doesn't end the loop:
    // later attackers still roll and are recorded, and their damage still counts towards the sum
    // tested below.
    uint64_t hp = target->getCurrentHp();
    uint32_t counter = 0;
    const bool together = record->m_attackRatioCount > 1;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    for (SceneUnit* attacker : attackers) {
        std::map<int32_t, CombPos> strikes;
        attacker->getInRangePos(target, strikes);
        for (const auto& [direction, pos] : strikes) {
            attackEntrySingle(attacker, target, *record, counter, direction, record->m_combCount, together,
                              hp, pos);
            const CPoint offset = SceneUnit::getIndexPos(direction);
            offsetX += offset.x;
            offsetY += offset.y;
        }
    }

    const bool killed = hp == 0;
    if (killed) {
        uint64_t dealt = 0;
        for (const stAttackSingleData& strike : record->m_dataArray) {
            dealt += strike.m_hurtValue;
        }
        // Both sides of the test below are in thousandths of a point. If the configured value were
        // 500 and the maximum HP 2000000, the threshold would be 1000000: 1001 points dealt pass
        // it, exactly 1000 do not.
        const uint64_t threshold = target->getMaxHp() *
                                   static_cast<uint64_t>(static_cast<int64_t>(GameGlobalConfig::value(16))) /
                                   1000;
        // Misses are in the array too, so one hit and one miss satisfy the size condition.
        if (dealt * 1000 > threshold && record->m_dataArray.size() >= 2) {
            record->m_jifei = true;
            record->m_offsetx = offsetX;
            record->m_offsety = offsetY;
            target->jifei();
        }
    }
    saveAttackCommand(*record);
    // The strikes are applied after the record is queued; keep what they need.
    const std::vector<stAttackSingleData> strikes = record->m_dataArray;
    // Read before the move below, after which record is null and must not be used.
    const bool flying = record->m_jifei;
    pushActionCmd(std::move(record));
    // The dead info is sent here only for a kill without knock-flying; that case has already gone
    // through jifei() above.
    if (killed && !flying) {
        target->sendDeadInfo();
    }
    // Misses pass through here with 0, in step with the hpAfter(hp, 0) of the roll. Once the
    // target turns invalid the remaining strikes are dropped. The attacker is looked up again by
    // id and the lookup can give null.
    for (const stAttackSingleData& strike : strikes) {
        if (target->isInvalid()) {
            break;
        }
        target->reduceHp(uint64_t{strike.m_hurtValue} * 1000, findEntryBaseById(strike.m_selfID), false,
                         killed);
    }
    return true;
}

// Rolls one strike and appends exactly one entry to record, hit or miss. The counter and hp are
// shared by all strikes of the attack, so the calls have to follow the order of the attackers.
bool GameScene::attackEntrySingle(SceneUnit* attacker, SceneUnit* target, stAttackData& record,
                                  uint32_t& counter, int32_t direction, uint32_t totalTimes, bool together,
                                  uint64_t& hp, const CombPos& pos) {
    stAttackSingleData strike;
    strike.m_selfID = attacker->getId();
    strike.m_enemyID = target->getId();
    strike.m_attackTimes = static_cast<uint32_t>(attacker->getAttackTime());
    strike.m_attack = static_cast<uint32_t>(attacker->getAttack() / 1000);
    strike.m_direction = static_cast<uint32_t>(direction);
    strike.m_wuxing = static_cast<uint32_t>(attacker->getWuxingId());
    strike.posx = static_cast<uint32_t>(pos.targetX);
    strike.posy = static_cast<uint32_t>(pos.targetY);
    // Added before the miss roll, so a missed strike still advances the running combo for those
    // after it.
    counter += strike.m_attackTimes;

    // The damage takes the combo of the whole joint attack, the record the
    // running one.
    int32_t combo = 1000;
    strike.m_combRatio = 1.0f;
    if (together) {
        // Factors are per mille. A total of 3 gives a bonus of 750 and a combo of 1750; with an
        // extra ratio of 200 on the target the bonus becomes 750 * 1200 / 1000 = 900 and the combo
        // 1900. A total of 1 gives no bonus.
        const uint32_t bonus = totalTimes > 1 ? 250u * totalTimes : 0u;
        combo = static_cast<int32_t>(
            1000u + bonus * (1000u + static_cast<uint32_t>(target->getCombExtraRatio())) / 1000u);
        // The running ratio leaves out the target's extra ratio: a counter of 1 gives 1.0, a
        // counter of 2 gives (500 + 1000) / 1000 = 1.5.
        strike.m_combRatio = static_cast<float>((counter > 1 ? 250.0 * counter + 1000.0 : 1000.0) / 1000.0);
    }
    const int32_t wuxing = getWuxingFactor(attacker->getWuxingId(), target->getWuxingId());
    strike.m_wuxingRatio = static_cast<float>(wuxing / 1000.0);
    strike.m_leftHp = static_cast<uint32_t>(hp / 1000);

    // A miss leaves early: there is no critical roll, no rise of the target's attack count and no
    // line in the battle log.
    if (calcMiss(target->getMissRate(), attacker->getHitRate())) {
        strike.m_miss = true;
        // A miss is a strike of 0: reduceHp still kills a unit below one
        // whole point.
        hp = hpAfter(hp, 0);
        strike.m_leftHp = static_cast<uint32_t>(hp / 1000);
        record.m_dataArray.push_back(strike);
        return true;
    }
    strike.m_critical = calcCritical(attacker->getCriticalRate(), target->getTough());

    int32_t extraRatio = 0;
    int64_t extraValue = 0;
    int32_t antiRatio = 0;
    int64_t antiValue = 0;  // written to the log only
    attacker->getExtraDamageRatio(target, extraRatio, extraValue);
    target->getAntiDamageRatio(attacker, antiRatio, antiValue);
    const uint64_t damage = calcHurtValue(
        strike.m_critical, combo, wuxing, attacker->getAttack(), target->getDef(), attacker->getAttackTime(),
        static_cast<int32_t>(attacker->getExtraDamage()), extraRatio, extraValue, antiRatio);
    // Fractions of a point are dropped: damage of 12999 becomes 12 points. The next line subtracts
    // this rounded value, the same amount that attackEntryTogether later hands to reduceHp, so the
    // recorded HP and the real HP stay in step.
    strike.m_hurtValue = static_cast<uint32_t>(damage / 1000);
    hp = hpAfter(hp, uint64_t{strike.m_hurtValue} * 1000);
    strike.m_leftHp = static_cast<uint32_t>(hp / 1000);
    target->setAttackCount(target->getAttackCount() + 1);

    using std::to_string;
    // The damage printed is the value before rounding to whole points, and the HP is what remains
    // after this strike.
    const std::string line =
        to_string(attacker->getId()) + "攻击" + to_string(target->getId()) + ",造成" + to_string(damage) +
        "伤害，最大血量：" + to_string(target->getMaxHp()) + ",剩余血量:" + to_string(hp) +
        ",暴击率:" + to_string(attacker->getCriticalRate()) + ",命中率:" + to_string(attacker->getHitRate()) +
        ",韧性:" + to_string(target->getTough()) + ",闪避:" + to_string(target->getMissRate()) +
        ",攻击力:" + to_string(attacker->getAttack()) + ",防御力:" + to_string(target->getDef()) +
        "，攻击力额外加成:" + to_string(attacker->getTmpAttackPct()) +
        ",防御力额外加成:" + to_string(target->getTmpDefPct()) +
        "暴击:" + (strike.m_critical ? "true" : "false") + ",额外伤害百分比:" + to_string(extraRatio) +
        ",额外伤害值:" + to_string(extraValue) + ",抵抗伤害百分比:" + to_string(antiRatio) +
        ",抵抗伤害值:" + to_string(antiValue);
    // The text goes in as an argument, not as the format, so a percent sign in it would not be
    // read as a conversion.
    battleLog("%s", line.c_str());
    record.m_dataArray.push_back(strike);
    return true;
}

// Copies a joint attack into the current round's log. The caller must do this before the record is
// moved into the action queue.
void GameScene::saveAttackCommand(const stAttackData& record) {
    if (record.m_dataArray.empty()) {
        return;
    }
    battle::VerifyAttackData* out = getLogData().add_attack_infos();
    out->set_m_combcount(record.m_combCount);
    out->set_m_attackratiocount(record.m_attackRatioCount);
    // The signed sums travel as two's complement.
    out->set_m_offsetx(static_cast<uint32_t>(record.m_offsetx));
    out->set_m_offsety(static_cast<uint32_t>(record.m_offsety));
    out->set_m_id(record.m_id);
    for (const stAttackSingleData& s : record.m_dataArray) {
        battle::VerifyAttackSingleData* e = out->add_m_dataarray();
        e->set_m_selfid(s.m_selfID);
        e->set_m_enemyid(s.m_enemyID);
        e->set_m_attacktimes(s.m_attackTimes);
        e->set_m_attack(s.m_attack);
        e->set_m_direction(s.m_direction);
        e->set_m_hurtvalue(s.m_hurtValue);
        e->set_m_lefthp(s.m_leftHp);
        e->set_m_wuxing(s.m_wuxing);
        // Back to per mille. The ratio is 1 plus a quarter per running hit, which a float holds
        // exactly at such sizes, so 1.5 gives 1500 with no loss from the cast.
        e->set_m_combratio(static_cast<uint32_t>(s.m_combRatio * 1000));
        e->set_m_critical(s.m_critical);
        e->set_m_miss(s.m_miss);
        e->set_posx(s.posx);
        e->set_posy(s.posy);
    }
}

// Counts by the same rule as the first pass of attackEntryTogether, so the preview agrees with the
// real combo. It adds to attackTimes, so comb has to start fresh.
bool GameScene::calcCombCount(const std::vector<SceneUnit*>& attackers, const SceneUnit* target,
                              stCombData& comb) const {
    comb.unitId = target->getId();
    for (const SceneUnit* attacker : attackers) {
        std::map<int32_t, CombPos> strikes;
        attacker->getInRangePos(target, strikes);
        std::vector<CombPos>& list = comb.partners[attacker->getId()];
        for (const auto& [direction, pos] : strikes) {
            comb.attackTimes += static_cast<uint32_t>(attacker->getAttackTime());
            list.push_back(pos);
        }
    }
    return true;
}

// Tries out a position: the tile index is saved, the unit is moved, the combos are gathered, and
// the index is put back. No return may be added between recordData and reloadData, or the trial
// position would stay.
bool GameScene::getCombCount(uint32_t unitId, const PosList& tiles, std::vector<stCombData>& out) {
    SceneUnit* unit = findEntryBaseById(unitId);
    if (unit == nullptr) {
        return false;
    }
    recordData();
    if (!tiles.empty()) {
        const SceneUnit* there = findEntryBaseByPos(tiles.front());
        // A unit already standing on the first tile is not moved.
        if (there == nullptr || there != unit) {
            unit->moveEntry(tiles, false, false);
        }
    }
    std::vector<SceneUnit*> units;
    for (const auto& [id, other] : getEntryMap()) {
        units.push_back(other);
    }
    // Covers each unit that is not a friend and has attackers, not just those the moved unit
    // itself can reach.
    for (SceneUnit* other : units) {
        if (other->isFriend(unit)) {
            continue;
        }
        std::vector<SceneUnit*> attackers;
        if (getEntryAttackList(other, attackers)) {
            stCombData comb;
            calcCombCount(attackers, other, comb);
            out.push_back(std::move(comb));
        }
    }
    reloadData();
    return true;
}

uint32_t GameScene::getBeAttackedNum(uint32_t id) const {
    std::vector<SceneUnit*> attackers;
    // The result can be ignored: for an unknown id or an invalid unit the list stays empty and the
    // count is 0.
    getEntryAttackList(findEntryBaseById(id), attackers);
    return static_cast<uint32_t>(attackers.size());
}

// The reverse of getBeAttackedNum: it counts the valid enemies within this unit's own range.
uint32_t GameScene::getAttackUnitNum(uint32_t id) const {
    const SceneUnit* unit = findEntryBaseById(id);
    if (unit == nullptr || unit->isInvalid()) {
        return 0;
    }
    uint32_t n = 0;
    for (const auto& [otherId, other] : getEntryMap()) {
        if (!other->isInvalid() && !other->isFriend(unit) && unit->inSkillRange(other)) {
            ++n;
        }
    }
    return n;
}

uint32_t GameScene::getAttackScope(uint32_t id) const {
    const SceneUnit* unit = findEntryBaseById(id);
    return unit == nullptr ? 0u : tbx::unitdata(unit->getBaseId()).actiontype();
}

uint32_t GameScene::changeAttackScope(uint32_t id, int32_t scope) {
    SceneUnit* unit = findEntryBaseById(id);
    if (unit == nullptr) {
        return 0;
    }
    unit->changeAttackScope(scope, 0);
    return 1;
}

// --- skill releases ---

bool GameScene::releaseSkill(uint32_t unitId, uint32_t skillId, const CPoint& pos) {
    const SceneUnit* unit = findEntryBaseById(unitId);
    if (unit == nullptr) {
        return false;
    }
    // Any type other than player is sent to the NPC manager.
    const uint32_t side = unit->getType() == kSceneUnitPlayer ? kSceneUnitPlayer : kSceneUnitNpc;
    return getSkillManager(side).releaseSkill(skillId, unitId, pos);
}

// The skill is chosen by the unit's active skill in the player manager, not by the id passed in.
// The release is recorded before that lookup, so a request that finds no skill is in the round's
// action data too.
bool GameScene::releasePlayerSkill(uint32_t unitId, uint32_t /*ignored*/, const CPoint& pos) {
    battle::SkillReleaseData* entry = getActionData().add_releaseentrys();
    entry->set_id(unitId);
    entry->set_posx(static_cast<uint32_t>(pos.x));
    entry->set_posy(static_cast<uint32_t>(pos.y));
    const SkillElement* skill = getSkillManager(kSceneUnitPlayer).findActiveSkillElement(unitId);
    if (skill == nullptr) {
        return false;
    }
    return releaseSkill(unitId, skill->skillId, pos);
}

// --- deaths and the end of the fight ---

int32_t GameScene::getDeadNum() const {
    // After a revive the count is fixed at 3, whatever the units on the field.
    if (getRevived()) {
        return 3;
    }
    // Initial plus summoned minus living: 4 + 1 - 3 gives 2. Units that are invalid but still in
    // the map count as dead, because getPlayerCount skips them.
    return static_cast<int32_t>(getInitPlayerCount() + getSummonPlayerCount() - getPlayerCount());
}

void GameScene::sendActionDeadInfo() {
    const uint32_t actionDead = getActionDead();
    if (actionDead == 0) {
        return;
    }
    auto info = std::make_unique<stActionDeadInfo>();
    // After a revive the info goes out without a star count being set here.
    if (getRevived()) {
        pushActionCmd(std::move(info));
        return;
    }
    const int64_t dead = getDeadNum();
    uint16_t stars = 0;
    // Several deaths in one action give 3 when they are all the deaths so far, otherwise 2. A
    // single death gives the total so far if that is 1 or 2. With one death now and three in
    // total, stars stays 0 and nothing is sent.
    if (actionDead > 1) {
        stars = dead == int64_t{actionDead} ? 3 : 2;
    } else if (dead == 1 || dead == 2) {
        stars = static_cast<uint16_t>(dead);
    }
    if (stars == 0 || getPlayerCount() == 0) {
        return;
    }
    info->starCount = stars;
    pushActionCmd(std::move(info));
}

// Tests run from the most specific to the most general, and the first that applies decides. When
// none applies, the win and area states are left untouched.
void GameScene::checkGameOver(bool /*ignored*/) {
    const uint32_t slabArea = GameGlobalConfig::m_slabArea;
    // In this area only the boards decide: one left keeps the fight going, none left wins it, and
    // the units are not looked at.
    if (slabArea != 0 && getAreaId() == slabArea) {
        for (const auto& [tag, block] : getBlockMap()) {
            if (block && block->type == GameBlockData::kBoard) {
                return;
            }
        }
        setWinState(true);
        setAreaOver(true);
        return;
    }
    if (getGameType() == kGameTypeRewardBattle) {
        return;
    }
    bool heroes = false;
    bool enemies = false;
    for (const auto& [id, unit] : getEntryMap()) {
        if (unit->isInvalid()) {
            continue;
        }
        (unit->getType() == kSceneUnitPlayer ? heroes : enemies) = true;
    }
    // Enemies are tested first, so if both sides are wiped out at once the fight counts as won.
    // The limits matter only while both sides still have valid units.
    if (!enemies) {
        setWinState(true);
        setAreaOver(true);
    } else if (!heroes) {
        setWinState(false);
        setGameLoseType(kGameLoseWiped);
        setAreaOver(true);
    } else if (limitPassed()) {
        setWinState(false);
        setGameLoseType(kGameLoseLimit);
        setAreaOver(true);
    }
}

std::optional<int64_t> GameScene::timeLimit() const {
    const GameType type = getGameType();
    // Has to stay ahead of the other tests: limitPassed dereferences the result for this type
    // without checking it.
    if (type == kGameTypeGuildDungeon) {
        return int64_t{tbx::GuildFB_settings(4).value()};
    }
    // These modes are decided by their round limits alone.
    if (type == kGameTypeCastleWar || type == kGameTypeCrossServer || getIsChibi() || !getIsPvp() ||
        getMapId() != kTimedPvpMapId) {
        return std::nullopt;
    }
    return int64_t{tbx::pksettings(10).value1()};
}

// The game type is tested before the chibi and PvP flags, so a mode with its own table uses that
// limit even if a flag is set as well.
bool GameScene::limitPassed() const {
    const GameType type = getGameType();
    const uint32_t rounds = getRoundCount();
    if (type == kGameTypeCastleWar) {
        // Round limits are inclusive: with a limit of 20, round 20 is still played and 21 ends the
        // fight. The time limits end it as soon as the value is reached.
        return rounds > tbx::Castle_War_settings(4).setvalue();
    }
    if (type == kGameTypeCrossServer) {
        return rounds > tbx::pk_All_Servers_settings(7).value1();
    }
    if (type == kGameTypeGuildDungeon) {
        return getCostTime() >= *timeLimit();
    }
    if (getIsChibi()) {
        return rounds > tbx::red_cliff_settings(2).settings_value();
    }
    if (getIsPvp()) {
        if (rounds > tbx::pksettings(9).value1()) {
            return true;
        }
        const std::optional<int64_t> seconds = timeLimit();
        // Without a time limit the optional is empty and only the rounds count.
        return seconds && getCostTime() >= *seconds;
    }
    return false;
}
