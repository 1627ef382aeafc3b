// The step-by-step replay of a submitted result on this battle: the recorded
// round actions are played again in order (skills, then the move, then the
// round), with a log line for every reason a step is refused. BattleVerifier
// replays a whole battle from its map message instead; this one runs on a
// battle already set up from the same message.
#include "CSkillManager.h"
#include "GameScene.h"
#include "ScenePlayerCharacter.h"
#include "SceneUnit.h"
#include "SkillElement.h"

bool GameScene::verifyBattleData(const battle::ReqLeaveMap& result) {
    if (getGameType() == kGameTypeRewardBattle) {
        return verifyRewardBattleData(result);
    }
    setBattleData(result.has_battleinfo() ? result.battleinfo() : battle::BattleData());
    // A copy: the replay adds its releases to the record and may refill the
    // stored result, either of which the caller's result may be.
    const auto actions = result.battleinfo().actiondata();
    for (const battle::BattleRoundAction& action : actions) {
        if (getAreaOver()) {
            return true;
        }
        const uint32_t area = getAreaId();
        for (const battle::SkillReleaseData& release : action.releaseentrys()) {
            const SkillElement* skill =
                getSkillManager(kSceneUnitPlayer).findActiveSkillElement(release.id());
            if (skill == nullptr) {
                battleLog("技能释放错误，未找到技能,id:%u", release.id());
                continue;
            }
            releasePlayerSkill(
                release.id(), skill->skillId,
                CPoint(static_cast<int32_t>(release.posx()), static_cast<int32_t>(release.posy())));
        }
        if (getAreaOver()) {
            roundEnd();
            continue;
        }
        if (getAreaId() != area) {
            if (!getGameValid()) {
                return false;
            }
            continue;
        }
        SceneUnit* unit = findEntryBaseById(action.entryid());
        if (unit == nullptr) {
            playerRoundStart();
            continue;
        }
        const CPoint tile(static_cast<int32_t>(action.posx()), static_cast<int32_t>(action.posy()));
        const SceneUnit* other = findEntryBaseByPos(tile);
        if (other != nullptr && other != unit && !other->isInvalid()) {
            if (!exchangePosCheck(unit->getId(), other->getId())) {
                battleLog("移动位置有敌人，且无法交换,%u,%u,%u", unit->getId(), action.posx(), action.posy());
                return false;
            }
            battleLog("位置交换,%u,%u,%u", unit->getId(), action.posx(), action.posy());
        } else if (unit->getType() == kSceneUnitNpc) {
            return false;
        }
        auto* hero = dynamic_cast<ScenePlayerCharacter*>(unit);
        if (hero == nullptr) {
            return false;
        }
        hero->moveAction(tile, true);
        playerRoundStart();
        if (!getGameValid()) {
            return false;
        }
    }
    return true;
}
