// Skill releases: what each effect of a skill does to each target entry,
// computed against one HP snapshot, then queued, applied and logged.
#include <algorithm>

#include "BattleDamage.h"
#include "CSkillManager.h"
#include "GameScene.h"
#include "GameSceneData.h"
#include "SceneUnit.h"
#include "TableCatalogue.h"
#include "buffdata.pb.h"
#include "mapdata.pb.h"
#include "unitdata.pb.h"

namespace {

using BattleDamage::widen;

// x * pct / 1000 with the per-mille factor sign-extended; wraps as the
// verifier's 64-bit words do.
uint64_t perMille(uint64_t x, int32_t pct) {
    // The product is formed before the division, so small factors keep their precision: 250000 at
    // 300 gives 75000. Both steps are unsigned.
    return x * widen(pct) / 1000;
}

// The damage each of `times` hits takes from the predicted HP, floored at 0.
uint64_t afterHits(uint64_t hp, uint64_t damage, uint64_t times) {
    // The division test comes first so that damage * times cannot overflow below it. With hp 1000
    // and damage 300, four hits exceed 1000 / 300 = 3 and give 0, while three hits pass on and
    // leave 100.
    if (damage != 0 && times > hp / damage) {
        return 0;
    }
    const uint64_t total = damage * times;
    return total >= hp ? 0 : hp - total;
}

}  // namespace

// A null record means a live release, which spends energy, queues, applies and logs; otherwise the
// caller's record is filled as a preview. The result is what getEffectEntryMap reported, or false
// when the skill, the caster or the energy is lacking. Effects are computed even when that report
// is false.
bool CSkillManager::releaseSkill(uint32_t skillId, uint32_t unitId, stClientSkillEffect* record,
                                 const CPoint& point, bool newChain) {
    const SkillElement* element = findSkillElement(SkillKey{skillId, unitId});
    if (element == nullptr) {
        return false;
    }
    SceneUnit* caster = _scene.findEntryBaseById(unitId);
    if (caster == nullptr) {
        return false;  // changes nothing, the cast list included
    }
    if (newChain) {
        _scene.clearPassiveEffectList();
    }
    // A summoned unit's skills may be stored while effects run; keep what the
    // release needs of its element.
    const uint32_t angerCost = element->angerCost;
    const std::vector<SkillEffect> effects = element->effects;
    const bool live = record == nullptr;
    if (live) {
        const pb::mapdata_data* map = _scene.getMapRow();
        const bool scripted = map != nullptr && map->luaaddunitornot() != 0;
        // Both sides are widened to 64 bits so that they compare by value whatever their signs.
        // Non-players and scripted maps skip this test, but the energy reset further down still
        // applies to them.
        if (!scripted && caster->getType() == kSceneUnitPlayer &&
            int64_t{caster->getEnergyPoint()} < int64_t{angerCost}) {
            return false;
        }
    }

    // A passive cast while this release is applied releases again on this
    // manager; it must not take the buffs this release still has to apply.
    std::map<uint32_t, std::map<uint32_t, SkillEffectData>> outerBuffs;
    // Nesting is judged before the depth is raised. The buffs set aside here go back at the end,
    // once this release has applied its own.
    const bool nested = _releaseDepth > 0;
    if (nested) {
        outerBuffs = std::move(_pendingBuffs);
    }
    // A moved-from map has no guaranteed content, so it is emptied explicitly before this release
    // fills it.
    _pendingBuffs.clear();
    // From here to the matching decrement there must be no early return, or later releases would
    // count as nested and the outer buffs would be lost.
    ++_releaseDepth;

    _stPosEntryMap entries;
    const bool affected = getEffectEntryMap(skillId, unitId, entries, point);

    // In a live release the raw record pointer aliases this object, so the steps below fill either
    // target through one name.
    std::unique_ptr<stClientSkillEffect> owned;
    if (live) {
        owned = std::make_unique<stClientSkillEffect>();
        record = owned.get();
    }
    record->casterId = unitId;
    record->skillId = skillId;
    record->targetPoint = point;

    // Predicted HP per unit, shared by all effects of this release. Each effect reads and updates
    // it in order, so a heal computed after a multi-hit damage effect sees the lowered value
    // although no unit has changed yet.
    HpSnapshot snapshot;
    for (const auto& [id, unit] : _scene.getEntryMap()) {
        snapshot[id] = unit->getCurrentHp();
    }
    for (const SkillEffect& effect : effects) {
        // Indexing creates an empty list for an effect without entries, so the record still gets
        // that effect, with no targets.
        effectSkill(effect, entries[effect.effectId], caster, *record, snapshot, live);
    }

    if (live) {
        if (angerCost != 0) {
            // The cost is a threshold, not a price: with cost 50 and energy 80 the caster ends at
            // 0, not 30. A skill of cost 0 leaves the energy alone.
            caster->setEnergyPoint(0);
            auto energy = std::make_unique<stEnergyUpdate>();
            energy->points.push_back(stEnergyPoint{unitId, 0});
            _scene.pushActionCmd(std::move(energy));
        }
        // The queue owns the record once pushed; apply and log a copy.
        const stClientSkillEffect applied(*owned);
        // The record is queued before it is applied, so that any command raised while applying it
        // comes later in the queue.
        _scene.pushActionCmd(std::move(owned));
        processSkillEffect(applied);
        _scene.saveSkillCommand(applied);
    }
    // This follows the application, so that deaths caused by a live release are already in the
    // scene.
    _scene.sendActionDeadInfo();
    _scene.checkGameOver(true);

    --_releaseDepth;
    if (nested) {
        _pendingBuffs = std::move(outerBuffs);
    }
    return affected;
}

namespace {

// A damage effect: the hurt of the caster's attack against the target's
// defence with the effect's extras, scaled by both sides' skill-damage
// ratios and floored at 0; with a hit count, the predicted HP after them.
void damageResult(const SkillEffectData& data, SceneUnit* caster, SceneUnit* target,
                  CSkillManager::HpSnapshot& snapshot, stSkillEffectData& result) {
    // HP and damage are counted in thousandths of a point here. With maximum 10000, current 4000,
    // param3 100, param4 50 and param2 2, the extra is 600 + 200 + 2000 = 2800. The current HP is
    // the unit's real one, not the predicted one.
    const uint64_t max = target->getMaxHp();
    const uint64_t current = target->getCurrentHp();
    const uint64_t extra =
        perMille(max - current, data.param3) + perMille(current, data.param4) + widen(data.param2) * 1000;
    const uint64_t hurt = CSkillManager::calcSkillHurtValue(caster->getAttack(), target->getDef(),
                                                            data.param1, static_cast<int64_t>(extra));
    int32_t r1 = 0, r2 = 0;
    int64_t a1 = 0, a2 = 0;
    caster->getSkillDamageRatio(target, r1, a1);
    target->getAntiSkillDamageRatio(caster, r2, a2);
    // Ratios of 300 against 100 give a factor of 1200, and 100 against 300 gives 833.
    const int32_t factor = GameScene::calcDamageRatio(r1, r2);
    // The addends are signed; the sum is floored at 0.
    const uint64_t scaled = perMille(hurt, factor) + static_cast<uint64_t>(a1);
    // Adding a1 as unsigned still yields the right signed sum. A hurt of 50000 at factor 1200 with
    // a1 5000 and a2 70000 comes to -5000, which becomes 0.
    const int64_t signedDamage = static_cast<int64_t>(scaled) - a2;
    const uint64_t damage = signedDamage < 0 ? 0 : static_cast<uint64_t>(signedDamage);
    // The record carries whole points, so 12999 is stored as 12 and later applied as 12000.
    result.setAmount(damage / 1000);
    // emplace keeps a prediction already there; only a unit missing from the snapshot, such as one
    // that joined after it was taken, starts from its current HP.
    auto it = snapshot.emplace(target->getId(), target->getCurrentHp()).first;
    // Only a positive hit count moves the prediction; otherwise it stays as earlier effects left
    // it.
    if (data.param5 > 0) {
        it->second = afterHits(it->second, damage, static_cast<uint64_t>(data.param5));
        result.setHpAfter(it->second / 1000);
    }
    result.slots[5] = static_cast<uint32_t>(caster->getWuxingId());
    result.slots[6] = 1;
}

// A recover effect: the heal with the target's extra cure, no more than the
// predicted HP lacks of the maximum.
void recoverResult(const SkillEffectData& data, SceneUnit* caster, SceneUnit* target,
                   CSkillManager::HpSnapshot& snapshot, stSkillEffectData& result) {
    const uint64_t max = target->getMaxHp();
    const uint64_t current = target->getCurrentHp();
    // Shares of the target's maximum, the caster's attack, and the target's missing and current HP
    // are summed with a flat part in whole points.
    uint64_t heal = perMille(max, data.param1) + perMille(caster->getAttack(), data.param5) +
                    perMille(max - current, data.param3) + perMille(current, data.param4) +
                    widen(data.param2) * 1000;
    int32_t ratio = 0;
    int64_t addend = 0;
    target->getExtraCureRatio(ratio, addend);
    // The ratio is added to 1000 as unsigned, so it wraps instead of overflowing. A heal of 5000
    // with ratio 200 and addend 2 becomes 6000 + 2000 = 8000; the addend is in whole points.
    heal = heal * widen(static_cast<int32_t>(static_cast<uint32_t>(ratio) + 1000u)) / 1000 +
           static_cast<uint64_t>(addend) * 1000;
    auto it = snapshot.emplace(target->getId(), target->getCurrentHp()).first;
    // A predicted HP at or above the maximum takes nothing.
    const uint64_t room = it->second < max ? max - it->second : 0;
    // With maximum 10000 and predicted 7000, a heal of 8000 is cut to 3000.
    if (heal > room) {
        heal = room;
    }
    result.setAmount(heal / 1000);
    it->second += heal;
    result.setHpAfter(it->second / 1000);
}

// A push: where the target would land one tile away from the caster, and
// whether it may (a unit of more than one tile never moves).
void pushResult(GameSceneData& scene, SceneUnit* caster, SceneUnit* target, stSkillEffectData& result) {
    if (target->getPosList().size() > 1) {
        return;  // a large unit stays: movable 0
    }
    // The landing tile rests on where both units stand before any effect of this release is
    // applied, except for summons, which are placed at once.
    const CPoint step = CSkillManager::directStep(CSkillManager::calcDirect(caster, target));
    const CPoint at = target->getPos();
    const CPoint to(static_cast<int32_t>(static_cast<uint32_t>(at.x) + static_cast<uint32_t>(step.x)),
                    static_cast<int32_t>(static_cast<uint32_t>(at.y) + static_cast<uint32_t>(step.y)));
    // Slot 1 tells processSkillEffect whether to move the unit, and slots 2 and 3 where to. The
    // tile is written even when it is blocked.
    result.slots[1] =
        scene.checkBlock(to, GameSceneData::kBlockObstacle | GameSceneData::kBlockUnit, target) ? 1u : 0u;
    result.slots[2] = static_cast<uint32_t>(to.x);
    result.slots[3] = static_cast<uint32_t>(to.y);
}

// A summon at the entry's tile: the new unit's id and place, and its scale.
void summonResult(GameSceneData& scene, const SkillEffectData& data, const CPoint& pos, bool live,
                  stSkillEffectData& result) {
    const uint32_t baseId = static_cast<uint32_t>(data.param1);
    // A preview places nothing: a summon at a moment the view
    // chooses could never be replayed.
    const uint32_t id = live ? scene.summonNpc(baseId, {pos}) : 0u;
    result.slots[1] = id;
    result.slots[2] = baseId;
    // The place is read back from the unit itself. Without a unit, as in a preview, slots 3 and 4
    // stay untouched.
    if (const SceneUnit* summoned = id != 0 ? scene.findEntryBaseById(id) : nullptr) {
        const CPoint at = summoned->getPos();
        result.slots[3] = static_cast<uint32_t>(at.x);
        result.slots[4] = static_cast<uint32_t>(at.y);
    }
    result.slots[5] = tbx::unitdata(baseId).scale();
}

}  // namespace

// Turns one effect into a record entry with one result per target and data row. HP, buffs and
// positions of the targets are left for processSkillEffect to change. It fails only without a
// caster.
bool CSkillManager::effectSkill(const SkillEffect& effect, std::vector<_stPosEntry> entries,
                                SceneUnit* caster, stClientSkillEffect& record, HpSnapshot& snapshot,
                                bool live) {
    if (caster == nullptr) {
        return false;
    }
    stEffectData out;
    out.effectId = effect.effectId;
    out.casterId = caster->getId();
    out.casterTiles = caster->getPosList();
    for (const _stPosEntry& entry : entries) {
        stEffectSingleData single;
        single.pos = entry.pos;
        SceneUnit* target = entry.unit;
        single.unitId = target != nullptr ? target->getId() : 0u;
        for (const SkillEffectData& data : effect.datas) {
            stSkillEffectData result;
            result.type = data.type;
            // A tile without a unit can only take a summon. Other rows still add a result holding
            // just their type, so results stay in step with the effect's rows.
            if (target == nullptr && data.type != SkillEffectData::kSummon) {
                single.results.push_back(std::move(result));
                continue;
            }
            switch (data.type) {
                case SkillEffectData::kDamage:
                    damageResult(data, caster, target, snapshot, result);
                    break;
                case SkillEffectData::kRecover:
                    recoverResult(data, caster, target, snapshot, result);
                    break;
                case SkillEffectData::kBuff: {
                    result.slots[1] = static_cast<uint32_t>(data.param1);
                    result.slots[2] = static_cast<uint32_t>(data.param5);
                    // The row is const, so buffPrepare works on a copy, and that copy is stored
                    // for the application.
                    SkillEffectData prepared = data;
                    if (live) {
                        target->getBufferStatus().buffPrepare(prepared, result);
                    }
                    // The key is param2, while processSkillEffect looks up the type of buff row
                    // param1, so the two must agree for the buff to be added. A second buff with
                    // the same unit and key replaces the first.
                    _pendingBuffs[target->getId()][static_cast<uint32_t>(data.param2)] = prepared;
                    break;
                }
                case SkillEffectData::kPush:
                    pushResult(_scene, caster, target, result);
                    break;
                case SkillEffectData::kClean:
                    // The groups are chosen now and recorded, so that the application clears
                    // exactly those. A preview draws nothing and leaves the list empty.
                    if (live) {
                        result.buffGroups =
                            target->getBufferStatus().getBufferByType(static_cast<uint32_t>(data.param1));
                        randomSelect(result.buffGroups, static_cast<uint32_t>(data.param2));
                    }
                    break;
                case SkillEffectData::kGetAnger:
                case SkillEffectData::kLoseAnger:
                    // Both anger types store the plain amount; the sign is put on when the record
                    // is applied.
                    result.slots[1] = static_cast<uint32_t>(data.param1);
                    break;
                case SkillEffectData::kSummon:
                    summonResult(_scene, data, entry.pos, live, result);
                    break;
                default:
                    break;
            }
            single.results.push_back(std::move(result));
        }
        out.targets.push_back(std::move(single));
    }
    record.effects.push_back(std::move(out));
    return true;
}

// Applies the record in its stored order. It needs the _pendingBuffs of the same release, since
// the record does not hold the full buff data. A missing caster ends it with false, and effects
// already applied stay.
bool CSkillManager::processSkillEffect(const stClientSkillEffect& record) {
    _scene.battleLog("%u 释放技能%u,造成效果-------------------------", record.casterId, record.skillId);
    for (const stEffectData& effect : record.effects) {
        SceneUnit* caster = _scene.findEntryBaseById(effect.casterId);
        if (caster == nullptr) {
            return false;
        }
        for (const stEffectSingleData& target : effect.targets) {
            SceneUnit* unit = target.unitId != 0 ? _scene.findEntryBaseById(target.unitId) : nullptr;
            for (const stSkillEffectData& result : target.results) {
                const uint32_t* slot = result.slots;
                // The unit was placed while the record was built, so only the log line is left.
                // This comes before the null test because a summon's tile may hold no unit.
                if (result.type == SkillEffectData::kSummon) {
                    _scene.battleLog(" 召唤单位%u ", slot[1]);
                    continue;
                }
                if (unit == nullptr) {
                    continue;
                }
                switch (result.type) {
                    case SkillEffectData::kDamage:
                        // A unit brought to 0 HP by an earlier result takes no further damage.
                        if (unit->getCurrentHp() != 0) {
                            const uint64_t amount = result.amount() * 1000;
                            _scene.battleLog("%u 被造成伤害%llu", unit->getId(),
                                             static_cast<unsigned long long>(amount));
                            unit->reduceHp(amount, caster, true, false);
                            unit->debugMsg();
                        }
                        break;
                    case SkillEffectData::kRecover: {
                        uint64_t amount = result.amount() * 1000;
                        _scene.battleLog("%u 加血%llu", unit->getId(),
                                         static_cast<unsigned long long>(amount));
                        unit->addHp(amount, caster);
                        unit->debugMsg();
                        break;
                    }
                    case SkillEffectData::kBuff: {
                        const uint32_t buffType = tbx::buffdata(slot[1]).type();
                        _scene.battleLog("%u 增加buff%u", unit->getId(), buffType);
                        // A lookup without insertion: a buff that was not prepared is logged but
                        // not added.
                        const auto perUnit = _pendingBuffs.find(unit->getId());
                        if (perUnit != _pendingBuffs.end()) {
                            const auto data = perUnit->second.find(buffType);
                            if (data != perUnit->second.end()) {
                                unit->getBufferStatus().addBuffer(data->second);
                            }
                        }
                        break;
                    }
                    case SkillEffectData::kPush:
                        if (slot[1] != 0) {
                            _scene.battleLog("%u 击退", unit->getId());
                            const CPoint to(static_cast<int32_t>(slot[2]), static_cast<int32_t>(slot[3]));
                            unit->moveEntry({to}, false, true);
                            unit->debugMsg();
                        }
                        break;
                    case SkillEffectData::kClean:
                        for (uint32_t group : result.buffGroups) {
                            _scene.battleLog("%u 清除buff %u", unit->getId(), group);
                            unit->getBufferStatus().clearBuffer(group);
                        }
                        break;
                    case SkillEffectData::kGetAnger:
                        _scene.battleLog("%u 增加怒气%u ", unit->getId(), slot[1]);
                        _scene.changeEntryPoint(unit->getId(), static_cast<int32_t>(slot[1]));
                        break;
                    case SkillEffectData::kLoseAnger:
                        _scene.battleLog("%u 减少怒气%u ", unit->getId(), slot[1]);
                        // Negation is done in unsigned arithmetic: 3 becomes 4294967293, which
                        // converts to -3.
                        _scene.changeEntryPoint(unit->getId(), static_cast<int32_t>(0u - slot[1]));
                        break;
                    default:
                        break;
                }
            }
        }
    }
    _scene.battleLog("结束线-------------------------");
    return true;
}
