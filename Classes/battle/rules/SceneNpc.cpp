/*
 * Builds an enemy unit with area-adjusted strength and wraps the base unit's move and death with
 * records for the view. A displayed move is bracketed by records pushed before and after the base
 * move, while a death adds the unit's loot to the scene's totals. Drops and money are filled in
 * after construction, and must be there before the unit dies to count.
 */
#include "SceneNpc.h"

#include "GameSceneData.h"
#include "NumberCast.h"
#include "TableCatalogue.h"
#include "areadata.pb.h"

SceneNpc::SceneNpc(GameSceneData* scene, const msg::t_BattleEnemyData& record, const PosList& tiles,
                   uint32_t /*unused*/, uint32_t scale, bool leader)
    : SceneUnit(scene, record, tiles, kSceneUnitNpc, leader) {
    setType(kSceneUnitNpc);
    // The effective values at this moment become the new base values.
    setMaxHp(getMaxHp() * scale / 1000u);
    setCurrentHp(getMaxHp());
    // Integer division drops the fraction: an attack of 125 at scale 1500 gives 187.
    setAttack(getAttack() * scale / 1000u);
    setDef(getDef() * scale / 1000u);
    if (scene != nullptr) {
        if (const pb::areadata_data* area = scene->getAreaRow()) {
            // Summed wide and clamped: a table's add-value may take a rate past the int range.
            const auto added = [](int32_t rate, uint32_t add) {
                // For example, a rate of 2147483000 plus 1000 stays at 2147483647 instead of
                // wrapping negative.
                return Zov::clampedTo<int32_t>(int64_t{rate} + int64_t{add});
            };
            setMissRate(added(getMissRate(), area->adddodge()));
            setCriticalRate(added(getCriticalRate(), area->addcritical()));
            setHitRate(added(getHitRate(), area->addacc()));
            setTough(added(getTough(), area->addtough()));
        }
    }
    _spawnPos = tiles;
}

bool SceneNpc::moveEntry(const PosList& tiles, bool display, bool collect) {
    if (display && _scene != nullptr) {
        // This record and its delay go out before the base move is tried, so they are pushed even
        // when that move is then refused.
        auto area = std::make_unique<stDisplayMoveData>();
        area->unitId = getId();
        getDisplayPosWithLockInfoList(area->infos);
        push(std::move(area));
        auto delay = std::make_unique<stDelayData>();
        delay->unitId = getId();
        push(std::move(delay));
    }
    const bool moved = SceneUnit::moveEntry(tiles, display, collect);
    if (moved && display) {
        auto comb = std::make_unique<stDisplayCombData>();
        _scene->getCombCount(getId(), getPosList(), comb->combs);
        push(std::move(comb));
        auto delay = std::make_unique<stDelayData>();
        delay->unitId = getId();
        push(std::move(delay));
    }
    return moved;
}

bool SceneNpc::dead(SceneUnit* killer, bool show) {
    // The base death runs first, so anything it pushes comes before the item and money records.
    const bool result = SceneUnit::dead(killer, show);
    if (_scene == nullptr) {
        return false;
    }
    if (!_drops.empty()) {
        auto collect = std::make_unique<stItemCollect>();
        const CPoint pos = getPos();
        collect->x = pos.x;
        collect->y = pos.y;
        for (const msg::t_NpcDropData& drop : _drops) {
            collect->items.emplace(drop.objid(), drop.objnum());
            // Added to what the scene already holds: two enemies each dropping 3 of one id raise
            // its total by 6.
            _scene->dropItemMap()[drop.objid()] += drop.objnum();
        }
        push(std::move(collect));
    }
    if (_money != 0) {
        push(std::make_unique<stMoneyUpdate>());
    }
    return result;
}
