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
    // The area and the round live on this stack frame, so the pointers handed to the script call
    // are good only until this function returns.
    engine::BoxedValue* text = engine::BoxedValue::create(name);
    engine::BoxedValue area(static_cast<int>(scene.getAreaId()));
    engine::BoxedValue round(static_cast<int>(scene.getRoundCount()));
    LuaHandleMsg::executeLuaScript(kLuaRound, LuaHandleMsg::Values{text, &area, &round});
}

// Centred by its anchor on the visible area.
void centre(engine::Node* node) {
    // The anchor is made to count for the position, set to the node's middle and placed at half
    // the visible size: 960 by 640 gives (480, 320).
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
}

// The caster's style: a hero of the player's side the rules still know.
bool playerStyle(const GameScene& scene, uint32_t casterId) {
    // A caster the scene no longer finds counts as not being the player's, so its skill area is
    // still shown, in the other style.
    const SceneUnit* caster = scene.findEntryBaseById(casterId);
    return caster != nullptr && caster->getType() == kSceneUnitPlayer;
}

// Only the number type changes; the tile coordinates are not scaled to pixels.
engine::Vec2 point(const CPoint& tile) {
    return engine::Vec2(static_cast<float>(tile.x), static_cast<float>(tile.y));
}

// The star board of an attack or skill that killed heroes, in the stage
// battles and the solo challenge only, while the scripts evaluate stars.
void showStarBoard(const stActionDeadInfo& record, const GameScene& scene, BattleScene& view) {
    // Both tests come before any node is made, so a record without stars costs nothing and leaves
    // the board alone.
    if (!GDController::instance()->getEvaluateStar() || record.starCount == 0) {
        return;
    }
    const uint32_t type = scene.getGameType();
    if (type != kGameTypeStage && type != kGameTypeStageAlt && type != kGameTypeSoloChallenge) {
        return;
    }
    auto* board = AnimateActionManager::instance()->createAniNode<BattleAnimateNode>("UI_starboard");
    if (board == nullptr) {
        return;
    }
    // Only counts up to 3 have a timeline and the sound: 2 plays "starboard2". A higher count
    // still puts the board up, but without either.
    if (record.starCount <= 3) {
        const std::string timeline = "starboard" + std::to_string(record.starCount);
        board->runAnimate(timeline.c_str(), 0.0f);
        ZovGuiManager::registry()->getServices()->playEffect(kStarBoardSound);
    }
    // The height is measured down from the top edge: in a window 960 high the board sits at y =
    // 620.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    board->setPosition(engine::Vec2(window.width * 0.5f, window.height - kStarBoardFromTop));
    view.addEffectToScene(board, BattleScene::kTopEffectLayer);
}

// What one record is handled with: the queue for its locks, the rules'
// battle, the scene and the view, and the record's type as a lock name.
struct Handling {
    // All but the type are references, so a Handling must not outlive the HandleActionQueue call
    // that builds it.
    GameActionQueue& queue;
    BattleControl& battle;
    GameScene& scene;
    BattleScene& view;
    BaseActionCmd& cmd;
    int type;

    // The lookup can give null when the view has no such unit, so the handlers test the result
    // before they use it.
    BaseUnit* unit(uint32_t id) const { return view.getBaseUnitByID(id); }
    // The cast is not checked at run time. It is right only inside the case whose type belongs to
    // `Record`; another record type here would be undefined behaviour.
    template <class Record>
    const Record& as() const {
        return static_cast<const Record&>(cmd);
    }
    void refreshHud() const {
        // The view may have no HUD layer, in which case the refresh is skipped without a word.
        if (BattleSceneLayer* hud = view.getUiLayer()) {
            hud->notifyUpdateBattleLayer(false);
        }
    }
};

// The records that move, kill or change one unit on the board.
bool actOnUnits(const Handling& on) {
    // True means that the type belongs to this group, not that something was shown: a move whose
    // unit is gone still returns true. False lets HandleActionQueue try the next group. The other
    // three group functions answer in the same way.
    switch (on.cmd.getType()) {
        case ACTION_TYPE_MOVE: {
            const auto& move = on.as<stMoveData>();
            const engine::Vec2 to = on.battle.positionAt(move.posList, false);
            if (BaseUnit* walker = on.unit(move.unitId)) {
                // Taken only when there is a walker, since without a walk nothing would give the
                // lock back. It comes before moveToPos so that the lock is already there however
                // soon the walk ends.
                on.queue.LockActionByType(on.type);  // the walk's end gives it back
                walker->moveToPos(to);
            }
            return true;
        }
        case ACTION_TYPE_DEAD: {
            const auto& dead = on.as<stDeadData>();
            // The HUD is refreshed and its power reset whether or not the dead unit still has a
            // view.
            if (BattleSceneLayer* hud = on.view.getUiLayer()) {
                hud->notifyUpdateBattleLayer(false);
                hud->resetPower();
            }
            if (BaseUnit* body = on.unit(dead.unitId)) {
                body->death(false, engine::Vec2(0.0f, 0.0f));
            }
            return true;
        }
        case ACTION_TYPE_DELAY: {
            const auto& delay = on.as<stDelayData>();
            // The cast of a null unit is null too, so this one test covers both a missing unit and
            // one that is no enemy; neither takes the lock, as there would be no hide to give it
            // back.
            if (auto* enemy = dynamic_cast<EnemyUnit*>(on.unit(delay.unitId))) {
                on.queue.LockActionByType(on.type);  // the hide gives it back
                enemy->hideMoveAreaDelayCall(delay.delay);
            }
            return true;
        }
        case ACTION_TYPE_HP_RECOVER:
            on.battle.cureUnit(on.as<stRecoverHp>().changes);
            return true;
        case ACTION_TYPE_CHANGE_SCOPE: {
            const auto& scope = on.as<stChangeScope>();
            if (BaseUnit* target = on.unit(scope.unitId)) {
                // The record's mode reaches the unit as a flag: 0 becomes true and any other value
                // false.
                target->setArrowDir(scope.scope, scope.mode == 0);
            }
            return true;
        }
        case ACTION_TYPE_BUFF_REFRESH:
            on.battle.updateBuffState(on.as<stClientBuffRefresh>().side == kSceneUnitPlayer);
            return true;
        case ACTION_TYPE_EXCHANGE_POS: {
            const auto& swap = on.as<stExchangeInfo>();
            BaseUnit* first = on.unit(swap.unitId);
            BaseUnit* second = on.unit(swap.otherId);
            if (first != nullptr && second != nullptr) {
                // Both positions are read before either unit is told to move. With a = (1, 1) and
                // b = (4, 2), reading the second target after the first move could return a place
                // already changed, and the two would not swap.
                const engine::Vec2 a = first->getPosition();
                const engine::Vec2 b = second->getPosition();
                first->moveToPos(b);
                second->moveToPos(a);
            }
            return true;
        }
        case ACTION_TYPE_REMOVE_BUFF: {
            const auto& remove = on.as<stRemoveBuff>();
            if (BaseUnit* target = on.unit(remove.unitId)) {
                target->removeBuff(remove.buffId);
            }
            return true;
        }
        case ACTION_TYPE_CHANGE_SCOPE_ANI:
            on.battle.bossTransfrom();
            return true;
        default:
            return false;
    }
}

// The records that pass the turn, change the area or end the battle, with
// the scripts' events they raise.
bool runRoundFlow(const Handling& on) {
    GameScene& scene = on.scene;
    switch (on.cmd.getType()) {
        case ACTION_TYPE_CHANGE_AREA: {
            const auto& change = on.as<stChangeAreaData>();
            // A set `gameOver` takes precedence: `win` is then read and `nextArea` ignored.
            // Otherwise the battle goes on in the view and `win` plays no part.
            if (change.gameOver != 0) {
                on.battle.gameOver(change.win != 0);
            } else {
                on.view.moveToNextArea(change.nextArea != 0);
            }
            return true;
        }
        case ACTION_TYPE_PLAYER_ROUND_END:
            // One of two paths passes the turn: with battle control on in GDController the script
            // event is raised and nothing else is done here; otherwise the NPC round is started
            // directly.
            if (GDController::instance()->getBattleControl()) {
                raiseRound("playerRoundEnd", scene);
            } else {
                scene.npcRoundStart(false);
            }
            return true;
        case ACTION_TYPE_NPC_ROUND_END:
            // The script hears of the new round first; the view's round display, the HUD and the
            // automatic start follow, so the script runs before an automatic round begins.
            raiseRound("playerBegin", scene);
            on.view.showPlayerRound();
            if (BattleSceneLayer* hud = on.view.getUiLayer()) {
                hud->notifyPvpRoundUpdate();
            }
            // The automatic round needs pushing to be open as well, because pushActionCmd refuses
            // records while it is blocked. In that state, or with auto mode off, the warned skill
            // areas are shown instead.
            if (scene.getPlayerAutoMode() != 0 && !on.queue.getLockPush()) {
                scene.playerRoundStart();
            } else {
                scene.showWarningSkillArea();
            }
            return true;
        case ACTION_TYPE_SCENE_EVENT:
            // The cast is written out here because `as` gives only a const reference, while
            // executeSceneEvent is handed a non-const pointer.
            on.view.executeSceneEvent(static_cast<SceneEvent*>(&on.cmd));
            return true;
        case ACTION_TYPE_NPC_ROUND_START:
            on.view.showNpcRound();
            // Unlike event 10 from raiseRound, this event carries no function name, just the area
            // and the round as plain integers.
            LuaHandleMsg::executeLuaScript(kLuaNpcRound, static_cast<int>(scene.getAreaId()),
                                           static_cast<int>(scene.getRoundCount()));
            return true;
        case ACTION_TYPE_BATTLE_END:
            // The event passes the area and the round only; no result of the battle goes with it.
            LuaHandleMsg::executeLuaScript(kLuaWin, static_cast<int>(scene.getAreaId()),
                                           static_cast<int>(scene.getRoundCount()));
            return true;
        case ACTION_TYPE_RELIVE:
            on.battle.showReliveLayer();
            return true;
        case ACTION_TYPE_DEAD_LUA_CALL:
            // The second value is the area, as in the other events, but the first is the dead
            // unit's id and the round is not sent.
            LuaHandleMsg::executeLuaScript(kLuaUnitOnDeadBegin,
                                           static_cast<int>(on.as<stDeadLuaCall>().baseUnitId),
                                           static_cast<int>(scene.getAreaId()));
            return true;
        default:
            return false;
    }
}

// The records the board shows as marks and effects: areas, combos, skills,
// stones, drops and the star board.
bool showOnBoard(const Handling& on) {
    BattleScene& view = on.view;
    switch (on.cmd.getType()) {
        case ACTION_TYPE_DISPLAY_MOVE_DATA:
            // Held only while the view call runs: the count is back at its old value before run
            // tests the locks for the next record, so this lock does not make the queue wait.
            on.queue.LockActionByType(on.type);
            view.showMoveArea(on.as<stDisplayMoveData>().infos, false);
            on.queue.unLockActionByType(on.type);
            return true;
        case ACTION_TYPE_DISPLAY_COMB_COUNT:
            on.queue.LockActionByType(on.type);
            // The old combo display is taken down before the new one goes up, so the two do not
            // stand together.
            view.hidenComboInfo();
            view.showComboInfo(on.as<stDisplayCombData>().combs);
            on.queue.unLockActionByType(on.type);
            return true;
        case ACTION_TYPE_SKILL_EFFECT:
            on.battle.getSkillManager().runSkill(on.as<stClientSkillEffect>());
            return true;
        case ACTION_TYPE_SHOW_SKILL_EFFECT: {
            const stClientSkillEffect& effect = on.as<stClientShowSkillEffect>().effect;
            view.showSkillArea(effect, playerStyle(on.scene, effect.casterId), false);
            view.delayHidenSkillArea(kSkillAreaSeconds);
            // The lock and the hiding of the area use the same half second, so the queue waits
            // about as long as the area is shown. The lock has to be taken before its timed unlock
            // is booked, since the booking only gives one back. If the queue clock stands at 20.0,
            // the next record can run once it is past 20.5.
            on.queue.LockActionByType(on.type);
            on.queue.delayUnLockActionByType(on.type, kSkillAreaSeconds);
            return true;
        }
        case ACTION_TYPE_SKILL_WARNING: {
            const stClientSkillEffect& effect = on.as<stSkillWarning>().effect;
            // This overload takes the skill, the caster and the target tile separately, where the
            // other skill cases hand over the whole effect and the caster's style.
            view.showSkillArea(effect.skillId, effect.casterId, point(effect.targetPoint), false, true);
            // Only a boss gets the warning call; for another caster, or one without a view, the
            // marked area is all that happens.
            if (auto* boss = dynamic_cast<BossUnit*>(on.unit(effect.casterId))) {
                boss->warningSkill();
            }
            return true;
        }
        case ACTION_TYPE_SHOW_SKILL_AREA_WARNING: {
            const stClientSkillEffect& effect = on.as<stClientSkillAreaWarning>().effect;
            // The same display as for ACTION_TYPE_SHOW_SKILL_EFFECT, but with no timed hide and no
            // lock, so this case does not hold up the next record.
            view.showSkillArea(effect, playerStyle(on.scene, effect.casterId), false);
            return true;
        }
        case ACTION_TYPE_SHIBAN_EFFECT: {
            const auto& pick = on.as<stCollectByEntry>();
            // The flag before the object id is false for a record tagged for a reward battle and
            // true for the rest; it follows the record's tag, not the queue's battle type.
            view.pickFlagStone(engine::Vec2(static_cast<float>(pick.posx), static_cast<float>(pick.posy)),
                               static_cast<int>(pick.mode), pick.type,
                               on.cmd.getSceneType() != kGameTypeRewardBattle, pick.objectId);
            // Comes after the pick, so the HUD is refreshed from the state the pick leaves.
            on.refreshHud();
            return true;
        }
        case ACTION_TYPE_ITEM_COLLECT:
            on.battle.itemDrop(on.as<stItemCollect>());
            return true;
        case ACTION_TYPE_ACTION_DEAD_INFO:
            // showStarBoard decides by itself whether a board is due; the record counts as handled
            // even when none appears.
            showStarBoard(on.as<stActionDeadInfo>(), on.scene, view);
            return true;
        default:
            return false;
    }
}

// Pushes a panel of the registry, centred, when the registry makes it.
template <class Shown>
Shown* pushCentred(const char* name) {
    // The cast gives null both when the registry has no panel and when the panel is of another
    // class than `Shown`. Nothing is pushed then, and the caller gets null.
    ZovGuiManager* gui = ZovGuiManager::registry();
    auto* panel = dynamic_cast<Shown*>(gui->getOrCreatePanel(name));
    if (panel != nullptr) {
        centre(panel);
        gui->pushPanel(panel, true, nullptr);
    }
    return panel;
}

// The records that end a game mode with its result panel.
bool openResult(const Handling& on) {
    // The cases use each record's own `kType`, so the type and the cast below it come from the
    // same record class.
    switch (on.cmd.getType()) {
        case stBattleReward::kType:
            // The panel is already centred and pushed when it is filled, and the reward is shown
            // only if there is a panel to fill.
            if (auto* panel = pushCentred<BattleEndLayer>(BattleEndLayer::msClassTypeName)) {
                panel->updateLayer(on.as<stBattleReward>(), false);
            }
            return true;
        case stBattleVerifyFail::kType:
            pushCentred<Panel>("BattleErrorLayer");
            return true;
        case stPvpEnd::kType:
            // The lock is taken before the panel is asked for and is not given back here. Until it
            // is released under this same type, or the locks are cleared, later records wait
            // behind the panel. The two other PvP results work alike.
            on.queue.LockActionByType(on.type);
            BattleControl::services().showPvpEnd(on.as<stPvpEnd>());
            return true;
        case stPvpHighRank::kType:
            on.queue.LockActionByType(on.type);
            BattleControl::services().showPvpHighRank(on.as<stPvpHighRank>());
            return true;
        case stPvpHighGroup::kType:
            on.queue.LockActionByType(on.type);
            BattleControl::services().showPvpHighGroup(on.as<stPvpHighGroup>());
            return true;
        case stRobReward::kType: {
            const auto& rob = on.as<stRobReward>();
            // A lost rob opens no panel and takes no lock; it leaves only the log line, and the
            // queue goes on.
            if (rob.isWin != 0) {
                BattleControl::services().showRobReward(rob);
            } else {
                engine::EngineLog::log("rob lost");
            }
            return true;
        }
        case stRedBattleReward::kType:
            // This result and the three after it take no lock in their cases, unlike the PvP ones,
            // so records waiting behind them are not held back here.
            BattleControl::services().showRedBattleReward(on.as<stRedBattleReward>());
            return true;
        case stSoloEnd::kType:
            BattleControl::services().showSoloEnd(on.as<stSoloEnd>());
            return true;
        case stLegionBattleEnd::kType:
            BattleControl::services().showLegionBattleEnd(on.as<stLegionBattleEnd>());
            return true;
        case stUnitFightBattleEnd::kType:
            BattleControl::services().showUnitFightBattleEnd(on.as<stUnitFightBattleEnd>());
            return true;
        default:
            return false;
    }
}

}  // namespace

void GameActionQueue::HandleActionQueue(BaseActionCmd* cmd) {
    if (cmd == nullptr) {
        return;
    }
    // Logged before the scene test, so the log also names records that are then dropped because
    // the battle or its scene is gone.
    engine::EngineLog::log("ActionQueue:%s", cmd->getName().c_str());
    // pushActionCmd made the same test, but a record can wait for many frames and the scenes may
    // be gone by now. The pointers are dereferenced just below, so the test has to be repeated.
    if (!hasBattleAndScene()) {
        return;
    }
    BattleControl& battle = control();
    const Handling on{*this,
                      battle,
                      *battle.getGameScene(),
                      *battle.getBattleScene(),
                      *cmd,
                      static_cast<int>(cmd->getType())};
    // Records that touch just the HUD, or nothing at all, are finished here and never reach the
    // four groups.
    switch (cmd->getType()) {
        case ACTION_TYPE_MONEY_UPDATE:
        case ACTION_TYPE_PLAYER_ATTACK_END:
            on.refreshHud();
            return;
        case ACTION_TYPE_ENERGY_UPDATE:
            if (BattleSceneLayer* hud = on.view.getUiLayer()) {
                hud->updatePower(on.as<stEnergyUpdate>());
            }
            return;
        case kNothingToShow:
            return;
        default:
            break;
    }
    // The groups are tried in order and the first to return true ends the search. An HP recovery
    // (1015) stops at actOnUnits; a scene event (1020) is turned down there and taken by
    // runRoundFlow. A type must therefore be handled in one group only, as a second case further
    // on would not be reached. The log line is written when all four return false.
    if (!actOnUnits(on) && !runRoundFlow(on) && !showOnBoard(on) && !openResult(on)) {
        engine::EngineLog::log("can't find action cmd type %u", cmd->getType());
    }
}
