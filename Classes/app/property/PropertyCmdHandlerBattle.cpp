// The player-property handler's rows of battle map data, battle results and the
// game modes' flags: the battle maps, the skill battle's verdict, the rankings,
// the campaign red point, the six "new" flags and the guide steps.
#include <optional>

#include "BattleControl.h"
#include "BattleScene.h"
#include "BattleSceneLayer.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "GDController.h"
#include "GameScene.h"
#include "NetErrorManager.h"
#include "PropertyCmdHandler.h"
#include "PropertyMessages.h"
#include "SceneUnit.h"
#include "SoloRankData.h"
#include "gamedata.h"

namespace {
// The game modes' "new" flags, by kind; the main frame's badges redraw on
// gamedata's signal.
void setModeFlag(int kind, uint32_t value) {
    gamedata::instance()->updateFunEffectState(kind, value);
}

// The running battle is the one on screen. Until the battle view exists the
// controller says so: in battle from its start until its scene is replaced.
GameScene* battleOnScreen() {
    BattleControl* control = BattleControl::instance();
    GameScene* scene = control->getGameScene();
    return scene != nullptr && control->getInBattle() ? scene : nullptr;
}

// A new battle scene for the map, filled from the message and started.
template <class MapMessage>
void buildBattle(const MapMessage& received) {
    BattleControl* control = BattleControl::instance();
    control->createSceneMap(received.mapid());
    GameScene* scene = control->getGameScene();
    scene->getPlayerCharacters().clearData();
    scene->initWithMapData(received);
    control->gameStart();
    if (BattleScene* view = control->getBattleScene()) {
        if (BattleSceneLayer* hud = view->getUiLayer()) {
            hud->loadBattleScene();
        }
    }
}
// The send time of the stage entry that waits for its map screen 2037 while
// no battle is up: a map now would start a battle without its view, and 2037
// would then find a battle in progress and never switch to its scene.
std::optional<uint64_t> entryAwaitingItsScene() {
    if (DataPool::instance()->isInBattle() || BattleControl::instance()->getInBattle()) {
        return std::nullopt;
    }
    for (const auto& info : NetErrorManager::instance()->getPendingMsgs()) {
        if (info->getMsgType() == MessageInfo::Req_Into_Map) {
            return info->getSendTime();
        }
    }
    return std::nullopt;
}
}  // namespace

PropertyCmdHandler::PropertyCmdHandler() = default;
PropertyCmdHandler::~PropertyCmdHandler() = default;

bool PropertyCmdHandler::heldForWaitedEntry() const {
    const std::optional<uint64_t> entry = entryAwaitingItsScene();
    return _heldMap != nullptr && entry && *entry == _heldFor;
}

void PropertyCmdHandler::startHeldBattle(bool forThisEntry) {
    const std::unique_ptr<msg::RefreshMapData> map = std::move(_heldMap);
    if (map != nullptr && forThisEntry) {
        buildBattle(*map);
    }
}

void PropertyCmdHandler::on_RefreshMapData(const msg::RefreshMapData& received) {
    // During the intro the battle is rebuilt whatever runs.
    if (!BattleControl::instance()->getInIntro()) {
        if (GameScene* running = battleOnScreen()) {
            if (!running->getAreaOver()) {
                return;
            }
            // A decided battle is reported again and the server told that
            // this map was not taken.
            running->gameOver(true);
            Cmd::stNotifyClientOtherLogin notice{};
            notice.byCmd = Cmd::stNotifyClientOtherLogin::CMD;
            notice.byParam = Cmd::stNotifyClientOtherLogin::PARA;
            CmdHandler::instance()->sendcmd(&notice, sizeof(notice));
            return;
        }
    }
    if (const std::optional<uint64_t> entry = entryAwaitingItsScene()) {
        _heldMap = std::make_unique<msg::RefreshMapData>(received);
        _heldFor = *entry;
        return;
    }
    _heldMap.reset();
    buildBattle(received);
}

void PropertyCmdHandler::on_RefreshPvpMapData(const msg::RefreshPvpMapData& received) {
    if (GameScene* running = battleOnScreen()) {
        if (running->getAreaOver()) {
            running->gameOver(true);
        }
        return;
    }
    buildBattle(received);
}

void PropertyCmdHandler::on_SkillBattleRet(const battle::SkillBattleRet& received) {
    // The skip locked the queue against the rest of the battle; the server's
    // verdict is played from here on.
    BattleControl* control = BattleControl::instance();
    control->setLockPush(false);
    GameScene* scene = control->getGameScene();
    if (scene == nullptr) {
        return;
    }
    const battle::ReqLeaveMap& info = received.info();
    for (const auto& [id, unit] : scene->getEntryMap()) {
        for (const battle::ChibiBattleCardInfo& entry : info.chibi_res().infos()) {
            // Unit ids are 32-bit: a wider id names no unit of this battle.
            if (entry.id() == id) {
                // lefthp_pct counts tenths of a percent of the maximum.
                unit->setCurrentHp(unit->getMaxHp() * entry.lefthp_pct() / 1000u);
            }
        }
    }
    if (scene->getGameType() == kGameTypeSkillBattle && !info.win()) {
        control->gameOver(false);
    }
}

void PropertyCmdHandler::on_GuideInfo(const msg::GuideInfo& received) {
    GDController* guide = GDController::instance();
    for (const msg::t_GuideUnit& unit : received.data()) {
        guide->SetGuideStep(unit.guidetype(), unit.guidestep(), true);
    }
}

void PropertyCmdHandler::on_ResExpeditionPoint(const newmassive::ResExpeditionPoint& received) {
    gamedata::instance()->updateZhengZhanRedPoint(received);
}

void PropertyCmdHandler::on_RunningManNew(const newmassive::RunningManNew& received) {
    setModeFlag(1, received.running());
}

void PropertyCmdHandler::on_ThousandMilesNew(const newmassive::ThousandMilesNew& received) {
    setModeFlag(2, received.thousand());
}

void PropertyCmdHandler::on_CompetitionNew(const newmassive::CompetitionNew& received) {
    setModeFlag(3, received.competition());
}

void PropertyCmdHandler::on_UnderCoverNew(const newmassive::UnderCoverNew& received) {
    setModeFlag(4, received.under());
}

void PropertyCmdHandler::on_RedCliffNew(const newmassive::RedCliffNew& received) {
    setModeFlag(5, received.red_cliff());
}

void PropertyCmdHandler::on_RetQianliRankList(const newmassive::RetQianliRankList& received) {
    getSoloRankData()->initDefaultData(&received);
}

void PropertyCmdHandler::on_ServerBattleNew(const newmassive::ServerBattleNew& received) {
    setModeFlag(6, received.server_battle());
}
