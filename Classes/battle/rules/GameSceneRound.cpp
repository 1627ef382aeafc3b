// The round flow: the player's round, the NPC round, the round end, the end
// of an area or of the battle, the revive and leaving, and the per-frame
// timer. Everything runs synchronously; the records tell the view what to
// play, and the view (or the headless driver) calls the next step.
#include <algorithm>

#include "BattleResultActions.h"
#include "BattleScripts.h"
#include "GameGlobalConfig.h"
#include "GameScene.h"
#include "RoundRecords.h"
#include "ScenePlayerCharacter.h"
#include "SceneUnit.h"
#include "TableCatalogue.h"
#include "areadata.pb.h"
#include "mapdata.pb.h"
#include "pk_All_Servers_settings.pb.h"
#include "pksettings.pb.h"
#include "unitdata.pb.h"

namespace {

// True when the map row leaves the NPC round to a separate npcRoundStart(false) call. Without a
// map row the answer is false, and playerRoundEnd runs the NPC round itself.
bool scriptsRunNpcRound(const GameSceneData& scene) {
    return scene.getMapRow() != nullptr && scene.getMapRow()->luaaddunitornot() != 0;
}

uint32_t bossScript(const SceneUnit* unit) {
    return tbx::unitdata(unit->getBaseId()).bossscript();
}

}  // namespace

// Plays the whole player side of a round and, unless the map's scripts hold it back, the NPC round
// and the round end within the same call. The area can be decided at several points, so the flag
// is read again before each stage.
void GameScene::playerRoundStart() {
    if (getAreaOver()) {
        return;
    }
    if (getPlayerAutoMode() != 0) {
        loopUnits([this](SceneUnit* unit) {
            if (!unit->isInvalid() && unit->getType() == kSceneUnitPlayer) {
                autoReleaseSkill(unit);
            }
            return !getAreaOver();
        });
        if (!getAreaOver()) {
            autoMove(kSceneUnitPlayer);
        }
    }
    if (!getAreaOver()) {
        clearPassiveEffectList();
        // attackEntry is handed the units of the opposite side: NPCs here, player units in
        // npcRoundStart.
        loopUnits([this](SceneUnit* unit) {
            if (!unit->isInvalid() && unit->getType() == kSceneUnitNpc) {
                attackEntry(unit);
            }
            return true;
        });
        pushActionCmd(std::make_unique<stPlayerAttackEnd>());
    }
    // Called even when the area is already over, because playerRoundEnd is the way to roundEnd and
    // so to the result.
    playerRoundEnd();
}

void GameScene::playerRoundEnd() {
    // Comes first because it may decide the area, and the choice of records and of the next step
    // below depends on that.
    checkGameOver(true);
    auto refresh = std::make_unique<stClientBuffRefresh>();
    refresh->side = kSceneUnitPlayer;
    pushActionCmd(std::move(refresh));
    for (const auto& [id, unit] : getEntryMap()) {
        if (unit->getType() == kSceneUnitPlayer) {
            unit->setHurt(false);
        }
    }
    if (!getAreaOver()) {
        pushActionCmd(std::make_unique<stClientPlayerRoundEnd>());
    }
    // There are three ways on: a decided area closes the round without an NPC phase, an ordinary
    // map runs the NPC round at once, and a scripted map returns here and waits for
    // npcRoundStart(false).
    if (getAreaOver()) {
        roundEnd();
    } else if (!scriptsRunNpcRound(*this)) {
        npcRoundStart(true);
    }
}

void GameScene::npcRoundStart(bool force) {
    // A caller may answer each player round end with force set to false. On ordinary maps
    // playerRoundEnd has already run the NPC round, so without this check the NPCs would act
    // twice.
    if (!force && !scriptsRunNpcRound(*this)) {
        return;
    }
    pushActionCmd(std::make_unique<stNpcRoundStart>());
    for (const auto& [id, unit] : getEntryMap()) {
        // NPCs are reduced with 1 and the others with 2 here; roundEnd uses 1 for player units and
        // 2 for the rest. A change to one loop has to be matched in the other.
        unit->getBufferStatus().countReduce(unit->getType() == kSceneUnitNpc ? 1u : 2u);
    }
    setRoundState(true);
    loopUnits([this](SceneUnit* unit) {
        if (unit->isInvalid() || unit->getType() != kSceneUnitNpc) {
            return true;
        }
        // The script hook runs before the unit's own skill release; a script id of 0 means there
        // is none to call.
        const uint32_t script = bossScript(unit);
        if (script != 0) {
            scripts().beforeMove(unit->getId(), script, getSceneid());
        }
        autoReleaseSkill(unit);
        return !getAreaOver();
    });
    if (!getAreaOver()) {
        autoMove(kSceneUnitNpc);
        clearPassiveEffectList();
        loopUnits([this](SceneUnit* unit) {
            if (!unit->isInvalid() && unit->getType() == kSceneUnitPlayer) {
                attackEntry(unit);
            }
            return true;
        });
        loopUnits([this](SceneUnit* unit) {
            if (!unit->isInvalid() && unit->getType() == kSceneUnitNpc) {
                const uint32_t script = bossScript(unit);
                if (script != 0) {
                    scripts().actEnd(unit->getId(), script, getSceneid());
                }
            }
            return true;
        });
    }
    // Both calls are made even if the area was decided during the skills: npcRoundEnd resets the
    // round state set above, and roundEnd closes the round.
    npcRoundEnd();
    roundEnd();
}

void GameScene::npcRoundEnd() {
    checkGameOver(true);
    setRoundState(false);
    // This record is what gives the headless driver its next player turn, so it is pushed only
    // while the area goes on.
    if (!getAreaOver()) {
        pushActionCmd(std::make_unique<stClientNpcRoundEnd>());
    }
    auto refresh = std::make_unique<stClientBuffRefresh>();
    refresh->side = kSceneUnitNpc;
    pushActionCmd(std::move(refresh));
    for (const auto& [id, unit] : getEntryMap()) {
        if (unit->getType() == kSceneUnitNpc) {
            unit->setHurt(false);
        }
    }
}

void GameScene::roundEnd() {
    // A nonzero clean state means the result was already sent or refused. Returning here keeps a
    // further call from raising the counters or ending the battle again.
    if (getCleanState() != 0) {
        return;
    }
    loopUnits([this](SceneUnit* unit) {
        unit->roundEnd();
        if (unit->isInvalid()) {
            removeEntry(unit);
        }
        return true;
    });
    int32_t gain = 1;
    // The cross-server test comes before the PvP one, so its table value decides when both hold.
    // Other battles gain 1.
    if (getGameType() == kGameTypeCrossServer) {
        gain = static_cast<int32_t>(tbx::pk_All_Servers_settings(9).value2());
    } else if (getIsPvp()) {
        gain = static_cast<int32_t>(tbx::pksettings(11).value2());
    }
    auto energy = std::make_unique<stEnergyUpdate>();
    for (const auto& [id, unit] : getEntryMap()) {
        // Player units and NPCs gain energy only if their side's flag was set during the round.
        // Units that gain nothing are still added to the record, so it carries a value for each
        // entry.
        const bool still = (unit->getType() == kSceneUnitPlayer && !getPlayerSpAdd()) ||
                           (unit->getType() == kSceneUnitNpc && !getNpcSpAdd());
        if (!still) {
            // The sum is made in 64 bits and clamped: 2147483640 plus 10 stays at 2147483647
            // instead of overflowing.
            const int64_t sum = int64_t{unit->getEnergyPoint()} + gain;
            unit->setEnergyPoint(static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
        }
        energy->points.push_back(stEnergyPoint{id, unit->getEnergyPoint()});
    }
    setPlayerSpAdd(false);
    setNpcSpAdd(false);
    pushActionCmd(std::move(energy));
    // The counter goes up before createBattleData, which subtracts one again to name the round
    // just played.
    setRoundCount(getRoundCount() + 1);
    setAreaRoundCount(getAreaRoundCount() + 1);
    battleLog("%u回合开始", getRoundCount());
    getSkillManager(kSceneUnitPlayer).roundEnd();
    getSkillManager(kSceneUnitNpc).roundEnd();
    // Checked again because units have been removed and the round counters raised since the last
    // check.
    checkGameOver(true);
    if (!getAreaOver()) {
        refreshHeart(true);
    }
    // Taken for a decided area too, so the last round is in the record, and before the buff counts
    // below are reduced.
    createBattleData();
    for (const auto& [id, unit] : getEntryMap()) {
        unit->getBufferStatus().countReduce(unit->getType() == kSceneUnitPlayer ? 1u : 2u);
    }
    // Last on purpose: it may build and send the result, which copies the battle data and round
    // count brought up to date above.
    if (getAreaOver()) {
        sendReliveInfo();
    }
}

// Returns true if the release decided the area; the round has then been closed and the caller must
// not start another move.
bool GameScene::executePlayerSkill(uint32_t unitId, const CPoint& pos) {
    releasePlayerSkill(unitId, 0, pos);
    if (!getAreaOver()) {
        return false;
    }
    roundEnd();
    return true;
}

bool GameScene::sendResult(const battle::ReqLeaveMap& result) {
    const size_t size = result.ByteSizeLong();
    if (size > kMaxMessage) {
        // The session refuses it: no reply will come, so the battle ends as
        // a refused result does.
        battleLog("result too large %u", static_cast<unsigned>(size));
        // State 2 marks a refused result. It stops roundEnd and the timer's checks, and the driver
        // reads it after leaveGame to tell a refusal from a normal leave.
        setCleanState(2);
        std::unique_ptr<stBattleVerifyFail> fail = stBattleVerifyFail::create();
        fail->setSceneType(getGameType());
        pushActionCmd(std::move(fail));
        return false;
    }
    sender().send(result);
    return true;
}

void GameScene::gameOver(bool flag) {
    if (!flag || !getAreaOver()) {
        return;
    }
    // The temporary count is folded into the total and zeroed, so it is added once: 12 and 3
    // become 15, and a second call adds 0.
    setBoardNum(getBoardNum() + getTmpBoardNum());
    setTmpBoardNum(0);
    _storedResult.set_result(getGameLoseType());
    fillResult(_storedResult);
    msg::CombAttackUpdate combo;
    combo.set_combcount(getCombCount());
    // Moves the state from 0 to 1 and starts the resend clock; a state that is already set keeps
    // its value and start time.
    const auto started = [this] {
        if (getCleanState() == 0) {
            setCleanStartTime(clock().now());
            setCleanState(1);
        }
    };
    if (getWinState()) {
        pushActionCmd(std::make_unique<stBattleEnd>());
        const std::vector<uint32_t>& areas = areaList();
        const auto it = std::find(areas.begin(), areas.end(), getAreaId());
        auto change = std::make_unique<stChangeAreaData>();
        if (it == areas.end()) {
            // An area outside the list, or one with a successor, sends no result. With areas 11,
            // 12, 13, a win in 12 only looks up the type of 13: type 0 sets nextArea to 1, any
            // other type to 0.
            change->nextArea = 1;
        } else if (std::next(it) != areas.end()) {
            const uint32_t type = tbx::areadata(*std::next(it)).type();
            change->nextArea = type == 0 ? 1 : 0;
        } else {
            // A refused result pushes its failure record before the area change below, so a reader
            // that takes records in order meets the refusal first.
            if (sendResult(_storedResult)) {
                sender().send(combo);
                started();
            }
            change->nextArea = 1;
            change->gameOver = 1;
            change->win = 1;
        }
        pushActionCmd(std::move(change));
        return;
    }
    const bool sent = sendResult(_storedResult);
    auto change = std::make_unique<stChangeAreaData>();
    change->gameOver = 1;
    pushActionCmd(std::move(change));
    if (sent) {
        sender().send(combo);
        started();
    }
}

void GameScene::leaveRewardGame() {
    // Both flags must be set before the call: gameOver returns at once unless the area is over,
    // and the win flag selects its winning branch.
    setWinState(true);
    setAreaOver(true);
    gameOver(true);
}

void GameScene::leaveGame() {
    // Set before fillResult, which copies the lose type into the message; timer later recognises a
    // leaving result by it.
    setGameLoseType(kGameLoseLeft);
    battle::ReqLeaveMap result;
    fillResult(result);
    // Every area but the current one, each once; the current one is named
    // unless its fight was won before the view moved on.
    result.clear_data();
    result.set_currentarea(getWinState() ? 0u : getAreaId());
    for (uint32_t area : areaList()) {
        const auto& listed = result.data();
        if (area != getAreaId() && std::find(listed.begin(), listed.end(), area) == listed.end()) {
            result.add_data(area);
        }
    }
    // The leaving result is the battle's result: a later limit or timer must
    // not send another one.
    _storedResult = result;
    if (sendResult(result)) {
        sender().updateLeaveMapInfo(result);
        sender().sendMsg(1);
        if (getCleanState() == 0) {
            setCleanStartTime(clock().now());
            setCleanState(1);
        }
    }
}

void GameScene::sendReliveInfo() {
    // When a revive is possible the battle pauses with the area still over until relive is called;
    // in all other cases it ends at once.
    if (checkCanRelive() && !getWinState() && getGameLoseType() == kGameLoseWiped) {
        pushActionCmd(std::make_unique<stRelive>());
        return;
    }
    battleLog("gameover触发，sendReliveInfo()");
    gameOver(true);
}

void GameScene::relive(bool accept) {
    if (!accept) {
        battleLog("gameover触发，relive(%u)", 0u);
        gameOver(true);
        return;
    }
    setAreaOver(false);
    clearEntryPosMap();
    setRevived(true);
    // The revived side has lost nothing yet: a win after it is a plain win.
    setGameLoseType(kGameLoseNone);
    // Health is restored and the old tiles are dropped before initPlayerCharacter sets the heroes
    // up again, so no position from the lost fight is carried over.
    for (const auto& [id, hero] : getPlayerCharacters().characters()) {
        hero->setCurrentHp(hero->getMaxHp());
        hero->posList().clear();
    }
    initPlayerCharacter();
    resetNpcPos();
}

void GameScene::gmAddEnergy(int32_t n) {
    for (const auto& [id, unit] : getEntryMap()) {
        if (unit->getType() == kSceneUnitPlayer) {
            const int64_t sum = int64_t{unit->getEnergyPoint()} + n;
            unit->setEnergyPoint(static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
        }
    }
}

int GameScene::timer() {
    // A leaving result is resent by the pending-request tracker, not here.
    if (getCleanState() == 1 && getWinState() && _storedResult.result() != kGameLoseLeft) {
        const int64_t since =
            std::chrono::duration_cast<std::chrono::nanoseconds>(clock().now() - getCleanStartTime()).count();
        if (since > kResendNs) {
            setCleanStartTime(clock().now());
            sender().send(_storedResult);
            sender().addLoadingPanel(true);
        }
    }
    if (getCleanState() != 0) {
        return 1;
    }
    checkGameOver(true);
    // These endings can come up between rounds, when no round step is running that would close the
    // round, so the timer does it.
    if (getAreaOver() && (getGameLoseType() == kGameLoseLimit || getGameType() == kGameTypeRewardBattle)) {
        roundEnd();
    }
    return 1;
}
