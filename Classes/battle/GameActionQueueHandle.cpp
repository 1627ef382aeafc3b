// The handling of one action record by its type: what the view shows for it,
// the HUD it refreshes, the scripts' events it raises and the result panels
// of the game modes, opened through the view's services. The attack's split
// steps (1002, 1037-1044) are the battle queue's own.
#include <string>

#include "ActionRecords.h"
#include "AnimateActionManager.h"
#include "BaseActionCmd.h"
#include "BaseUnit.h"
#include "BattleAnimateKinds.h"
#include "BattleControl.h"
#include "BattleEndLayer.h"
#include "BattleResultActions.h"
#include "BattleScene.h"
#include "BattleSceneLayer.h"
#include "BattleSkillManager.h"
#include "BattleStepRecords.h"
#include "BattleViewServices.h"
#include "EventResultActions.h"
#include "GDController.h"
#include "GameActionQueue.h"
#include "GameScene.h"
#include "GuiManager.h"
#include "LegionBattleEnd.h"
#include "LuaHandleMsg.h"
#include "Panel.h"
#include "PvpResultActions.h"
#include "RoundRecords.h"
#include "SceneEvent.h"
#include "SceneUnit.h"
#include "SkillRecords.h"
#include "UiServices.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"

namespace {

constexpr uint32_t kNothingToShow = 1049;  // never written; handled by doing nothing
constexpr float kSkillAreaSeconds = 0.5f;
constexpr int kLuaRound = 10;
constexpr int kLuaWin = 11;
constexpr int kLuaNpcRound = 12;
constexpr int kLuaUnitOnDeadBegin = 47;
constexpr int kStarBoardSound = 1104;
constexpr float kStarBoardFromTop = 340.0f;

// Script event 10 with a round function's name, the area and the round.
void raiseRound(const char* name, const GameScene& scene) {
    engine::BoxedValue* text = engine::BoxedValue::create(name);
    engine::BoxedValue area(static_cast<int>(scene.getAreaId()));
    engine::BoxedValue round(static_cast<int>(scene.getRoundCount()));
    LuaHandleMsg::executeLuaScript(kLuaRound, LuaHandleMsg::Values{text, &area, &round});
}

// Centred by its anchor on the visible area.
void centre(engine::Node* node) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
}

// The caster's style: a hero of the player's side the rules still know.
bool playerStyle(const GameScene& scene, uint32_t casterId) {
    const SceneUnit* caster = scene.findEntryBaseById(casterId);
    return caster != nullptr && caster->getType() == kSceneUnitPlayer;
}

engine::Vec2 point(const CPoint& tile) {
    return engine::Vec2(static_cast<float>(tile.x), static_cast<float>(tile.y));
}

// The star board of an attack or skill that killed heroes, in the stage
// battles only and while the scripts evaluate stars.
void showStarBoard(const stActionDeadInfo& record, const GameScene& scene, BattleScene& view) {
    if (!GDController::instance()->getEvaluateStar() || record.starCount == 0) {
        return;
    }
    const uint32_t type = scene.getGameType();
    if (type != kGameTypeStage && type != kGameTypeStageAlt && type != kGameTypeSkillBattle) {
        return;
    }
    auto* board = AnimateActionManager::instance()->createAniNode<BattleAnimateNode>("UI_starboard");
    if (board == nullptr) {
        return;
    }
    if (record.starCount <= 3) {
        const std::string timeline = "starboard" + std::to_string(record.starCount);
        board->runAnimate(timeline.c_str(), 0.0f);
        ZovGuiManager::registry()->getServices()->playEffect(kStarBoardSound);
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    board->setPosition(engine::Vec2(window.width * 0.5f, window.height - kStarBoardFromTop));
    view.addEffectToScene(board, BattleScene::kTopEffectLayer);
}

}  // namespace

void GameActionQueue::HandleActionQueue(BaseActionCmd* cmd) {
    if (cmd == nullptr) {
        return;
    }
    engine::EngineLog::log("ActionQueue:%s", cmd->getName().c_str());
    if (!hasBattleAndScene()) {
        return;
    }
    BattleControl& battle = control();
    GameScene& scene = *battle.getGameScene();
    BattleScene& view = *battle.getBattleScene();
    const auto unit = [&view](uint32_t id) { return view.getBaseUnitByID(id); };
    const int type = static_cast<int>(cmd->getType());
    switch (cmd->getType()) {
        case ACTION_TYPE_MOVE: {
            const auto& move = static_cast<const stMoveData&>(*cmd);
            const engine::Vec2 to = battle.positionAt(move.posList, false);
            if (BaseUnit* walker = unit(move.unitId)) {
                LockActionByType(type);  // the walk's end gives it back
                walker->moveToPos(to);
            }
            break;
        }
        case ACTION_TYPE_DEAD: {
            const auto& dead = static_cast<const stDeadData&>(*cmd);
            if (BattleSceneLayer* hud = view.getUiLayer()) {
                hud->notifyUpdateBattleLayer(false);
                hud->resetPower();
            }
            if (BaseUnit* body = unit(dead.unitId)) {
                body->death(false, engine::Vec2(0.0f, 0.0f));
            }
            break;
        }
        case ACTION_TYPE_DISPLAY_MOVE_DATA:
            LockActionByType(type);
            view.showMoveArea(static_cast<const stDisplayMoveData&>(*cmd).infos, false);
            unLockActionByType(type);
            break;
        case ACTION_TYPE_DISPLAY_COMB_COUNT:
            LockActionByType(type);
            view.hidenComboInfo();
            view.showComboInfo(static_cast<const stDisplayCombData&>(*cmd).combs);
            unLockActionByType(type);
            break;
        case ACTION_TYPE_DELAY: {
            const auto& delay = static_cast<const stDelayData&>(*cmd);
            if (auto* enemy = dynamic_cast<EnemyUnit*>(unit(delay.unitId))) {
                LockActionByType(type);  // the hide gives it back
                enemy->hideMoveAreaDelayCall(delay.delay);
            }
            break;
        }
        case ACTION_TYPE_CHANGE_AREA: {
            const auto& change = static_cast<const stChangeAreaData&>(*cmd);
            if (change.gameOver != 0) {
                battle.gameOver(change.win != 0);
            } else {
                view.moveToNextArea(change.nextArea != 0);
            }
            break;
        }
        case ACTION_TYPE_PLAYER_ROUND_END:
            if (GDController::instance()->getBattleControl()) {
                raiseRound("playerRoundEnd", scene);
            } else {
                scene.npcRoundStart(false);
            }
            break;
        case ACTION_TYPE_NPC_ROUND_END:
            raiseRound("playerBegin", scene);
            view.showPlayerRound();
            if (BattleSceneLayer* hud = view.getUiLayer()) {
                hud->notifyPvpRoundUpdate();
            }
            if (scene.getPlayerAutoMode() != 0 && !getLockPush()) {
                scene.playerRoundStart();
            } else {
                scene.showWarningSkillArea();
            }
            break;
        case ACTION_TYPE_SKILL_EFFECT:
            battle.getSkillManager().runSkill(static_cast<const stClientSkillEffect&>(*cmd));
            break;
        case ACTION_TYPE_SHOW_SKILL_EFFECT: {
            const stClientSkillEffect& effect = static_cast<const stClientShowSkillEffect&>(*cmd).effect;
            view.showSkillArea(effect, playerStyle(scene, effect.casterId), false);
            view.delayHidenSkillArea(kSkillAreaSeconds);
            LockActionByType(type);
            delayUnLockActionByType(type, kSkillAreaSeconds);
            break;
        }
        case ACTION_TYPE_SHIBAN_EFFECT: {
            const auto& pick = static_cast<const stCollectByEntry&>(*cmd);
            view.pickFlagStone(engine::Vec2(static_cast<float>(pick.posx), static_cast<float>(pick.posy)),
                               static_cast<int>(pick.mode), pick.type,
                               cmd->getSceneType() != kGameTypeRewardBattle, pick.objectId);
            if (BattleSceneLayer* hud = view.getUiLayer()) {
                hud->notifyUpdateBattleLayer(false);
            }
            break;
        }
        case ACTION_TYPE_ITEM_COLLECT:
            battle.itemDrop(static_cast<const stItemCollect&>(*cmd));
            break;
        case ACTION_TYPE_MONEY_UPDATE:
        case ACTION_TYPE_PLAYER_ATTACK_END:
            if (BattleSceneLayer* hud = view.getUiLayer()) {
                hud->notifyUpdateBattleLayer(false);
            }
            break;
        case ACTION_TYPE_HP_RECOVER:
            battle.cureUnit(static_cast<const stRecoverHp&>(*cmd).changes);
            break;
        case ACTION_TYPE_CHANGE_SCOPE: {
            const auto& scope = static_cast<const stChangeScope&>(*cmd);
            if (BaseUnit* target = unit(scope.unitId)) {
                target->setArrowDir(scope.scope, scope.mode == 0);
            }
            break;
        }
        case ACTION_TYPE_BUFF_REFRESH:
            battle.updateBuffState(static_cast<const stClientBuffRefresh&>(*cmd).side == kSceneUnitPlayer);
            break;
        case ACTION_TYPE_ENERGY_UPDATE:
            if (BattleSceneLayer* hud = view.getUiLayer()) {
                hud->updatePower(static_cast<const stEnergyUpdate&>(*cmd));
            }
            break;
        case ACTION_TYPE_SCENE_EVENT:
            view.executeSceneEvent(static_cast<SceneEvent*>(cmd));
            break;
        case ACTION_TYPE_NPC_ROUND_START: {
            view.showNpcRound();
            LuaHandleMsg::executeLuaScript(kLuaNpcRound, static_cast<int>(scene.getAreaId()),
                                           static_cast<int>(scene.getRoundCount()));
            break;
        }
        case ACTION_TYPE_BATTLE_END:
            LuaHandleMsg::executeLuaScript(kLuaWin, static_cast<int>(scene.getAreaId()),
                                           static_cast<int>(scene.getRoundCount()));
            break;
        case stBattleReward::kType: {
            ZovGuiManager* gui = ZovGuiManager::registry();
            auto* panel =
                dynamic_cast<BattleEndLayer*>(gui->getOrCreatePanel(BattleEndLayer::msClassTypeName));
            if (panel != nullptr) {
                centre(panel);
                gui->pushPanel(panel, true, nullptr);
                panel->updateLayer(static_cast<const stBattleReward&>(*cmd), false);
            }
            break;
        }
        case ACTION_TYPE_ACTION_DEAD_INFO:
            showStarBoard(static_cast<const stActionDeadInfo&>(*cmd), scene, view);
            break;
        case ACTION_TYPE_EXCHANGE_POS: {
            const auto& swap = static_cast<const stExchangeInfo&>(*cmd);
            BaseUnit* first = unit(swap.unitId);
            BaseUnit* second = unit(swap.otherId);
            if (first != nullptr && second != nullptr) {
                const engine::Vec2 a = first->getPosition();
                const engine::Vec2 b = second->getPosition();
                first->moveToPos(b);
                second->moveToPos(a);
            }
            break;
        }
        case ACTION_TYPE_SKILL_WARNING: {
            const stClientSkillEffect& effect = static_cast<const stSkillWarning&>(*cmd).effect;
            view.showSkillArea(effect.skillId, effect.casterId, point(effect.targetPoint), false, true);
            if (auto* boss = dynamic_cast<BossUnit*>(unit(effect.casterId))) {
                boss->warningSkill();
            }
            break;
        }
        case stPvpEnd::kType:
            LockActionByType(type);
            BattleControl::services().showPvpEnd(static_cast<const stPvpEnd&>(*cmd));
            break;
        case stPvpHighRank::kType:
            LockActionByType(type);
            BattleControl::services().showPvpHighRank(static_cast<const stPvpHighRank&>(*cmd));
            break;
        case stPvpHighGroup::kType:
            LockActionByType(type);
            BattleControl::services().showPvpHighGroup(static_cast<const stPvpHighGroup&>(*cmd));
            break;
        case ACTION_TYPE_REMOVE_BUFF: {
            const auto& remove = static_cast<const stRemoveBuff&>(*cmd);
            if (BaseUnit* target = unit(remove.unitId)) {
                target->removeBuff(remove.buffId);
            }
            break;
        }
        case stRobReward::kType: {
            const auto& rob = static_cast<const stRobReward&>(*cmd);
            if (rob.isWin != 0) {
                BattleControl::services().showRobReward(rob);
            } else {
                engine::EngineLog::log("rob lost");
            }
            break;
        }
        case ACTION_TYPE_CHANGE_SCOPE_ANI:
            battle.bossTransfrom();
            break;
        case stBattleVerifyFail::kType: {
            ZovGuiManager* gui = ZovGuiManager::registry();
            if (Panel* panel = gui->getOrCreatePanel("BattleErrorLayer")) {
                centre(panel);
                gui->pushPanel(panel, true, nullptr);
            }
            break;
        }
        case stRedBattleReward::kType:
            BattleControl::services().showRedBattleReward(static_cast<const stRedBattleReward&>(*cmd));
            break;
        case ACTION_TYPE_SHOW_SKILL_AREA_WARNING: {
            const stClientSkillEffect& effect = static_cast<const stClientSkillAreaWarning&>(*cmd).effect;
            view.showSkillArea(effect, playerStyle(scene, effect.casterId), false);
            break;
        }
        case ACTION_TYPE_RELIVE:
            battle.showReliveLayer();
            break;
        case stSoloEnd::kType:
            BattleControl::services().showSoloEnd(static_cast<const stSoloEnd&>(*cmd));
            break;
        case kNothingToShow:
            break;
        case ACTION_TYPE_DEAD_LUA_CALL:
            LuaHandleMsg::executeLuaScript(
                kLuaUnitOnDeadBegin, static_cast<int>(static_cast<const stDeadLuaCall&>(*cmd).baseUnitId),
                static_cast<int>(scene.getAreaId()));
            break;
        case stLegionBattleEnd::kType:
            BattleControl::services().showLegionBattleEnd(static_cast<const stLegionBattleEnd&>(*cmd));
            break;
        case stUnitFightBattleEnd::kType:
            BattleControl::services().showUnitFightBattleEnd(static_cast<const stUnitFightBattleEnd&>(*cmd));
            break;
        default:
            engine::EngineLog::log("can't find action cmd type %u", cmd->getType());
            break;
    }
}
