/*
 * Sets up a hero of the player's side and carries out the player's moves. The constructor gives
 * the base unit an empty tile list and keeps the coordinates only as the refresh position. A move
 * is checked first, then noted in the scene's round action, then handed to the inherited
 * moveEntry.
 */
#include "ScenePlayerCharacter.h"

#include "GameSceneData.h"
#include "card.pb.h"

uint32_t ScenePlayerCharacter::m_turnOrder = 0;

ScenePlayerCharacter::ScenePlayerCharacter(GameSceneData* scene, uint64_t /*id*/, uint32_t x, uint32_t y,
                                           bool leader, const msg::t_BattleEnemyData& record, bool autoDelete,
                                           uint32_t /*unused*/)
    : SceneUnit(scene, record, PosList(), kSceneUnitPlayer, leader) {
    setType(kSceneUnitPlayer);
    _refreshPos = CPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
    setIsLeader(leader);
    _autoDelete = autoDelete;
}

bool ScenePlayerCharacter::moveAction(const CPoint& tile, bool display) {
    if (_scene == nullptr || _scene->getAreaOver()) {
        return false;
    }
    // A refused tile returns before the round action is written, so the action never names a move
    // that failed this check.
    if (!checkCanMove(tile)) {
        _scene->battleLog("移动验证失败，%u %d,%d", getId(), tile.x, tile.y);
        return false;
    }
    _scene->battleLog("%u MOVE TO %d,%d", getId(), tile.x, tile.y);
    battle::BattleRoundAction& action = _scene->getActionData();
    action.set_entryid(getId());
    action.set_posx(static_cast<uint32_t>(tile.x));
    action.set_posy(static_cast<uint32_t>(tile.y));
    return moveEntry(PosList{tile}, display, true);
}

// Writes just these five fields; the others in info keep what they held.
void ScenePlayerCharacter::fillRelationData(card::CardBaseInfo& info, const msg::t_BattleEnemyData& record) {
    info.set_baseid(record.baseid());
    info.set_hp(static_cast<uint32_t>(record.maxhp()));
    info.set_attack(static_cast<uint32_t>(record.attack()));
    info.set_defence(static_cast<uint32_t>(record.defend()));
    info.set_fightcapacity(record.fightpoint());
}
