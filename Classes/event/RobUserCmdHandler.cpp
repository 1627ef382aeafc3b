/*
 * Receives the city-robbing replies and passes each one on to the rob state, the treasure store,
 * the battle queue or whoever listens to the signals. Fixed records are first copied into a local
 * through take, while records that carry a list go with their length to a reader that knows their
 * layout. Panels are looked up at the moment a reply arrives, so a reply may come while none of
 * them is open. Each handler returns true, also for a record it drops.
 */
#include "RobUserCmdHandler.h"

#include <memory>
#include <vector>

#include "BattleControl.h"
#include "CmdHandler.h"
#include "EventResultActions.h"
#include "GameMainUi.h"
#include "GameScene.h"
#include "GuiManager.h"
#include "HandlerRows.h"
#include "ItemPanels.h"
#include "MainCmdHandlerRegisterMgr.h"
#include "NetErrorManager.h"
#include "RobData.h"
#include "RobHintLayer.h"
#include "SessionLog.h"
#include "TopUILayer.h"
#include "TreasureData.h"
#include "newmassive.pb.h"

namespace {

// The constructor of this static object runs during static initialisation and leaves a factory
// with the registry; the handler itself is built when the factory is called.
struct Registrar {
    Registrar() {
        MainCmdHandlerRegisterMgr::setRobHandlerFactory([] { return std::make_unique<RobUserCmdHandler>(); });
    }
} g_registrar;

// A fixed record copied out within its length; a short one is dropped.
template <class T>
bool take(const T* cmd, uint32_t length, T& out) {
    // Handlers work on the filled copy and not on the received bytes; when this returns false, the
    // record must not be used.
    if (rob::readRecord(cmd, length, out)) {
        return true;
    }
    net::sessionLog("rob command %u of %u bytes dropped", static_cast<unsigned>(T::ID),
                    static_cast<unsigned>(length));
    return false;
}

}  // namespace

void RobUserCmdHandler::init() {
// The row list is written in terms of these two macros, so they have to be defined before the
// include. They are undefined after it, which lets another handler include its own rows with the
// same names.
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "RobUserRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

bool RobUserCmdHandler::on_stRetRobCityInfo(const Cmd::stRetRobCityInfo* cmd, uint32_t length) {
    Cmd::stRetRobCityInfo info;
    if (!take(cmd, length, info)) {
        return true;
    }
    GuiManager::instance()->removeLoadingPanel(true);
    // The open main panel is the only writer of the city list; without it
    // the cities are dropped and the last list stays.
    RobData::signals().citiesArrived.emit(info);
    return true;
}

bool RobUserCmdHandler::on_stRobCityTime(const Cmd::stRobCityTime* cmd, uint32_t length) {
    Cmd::stRobCityTime time;
    if (!take(cmd, length, time)) {
        return true;
    }
    getRobData()->updateRobCityTime(time);
    return true;
}

bool RobUserCmdHandler::on_stRobCityBattleData(const Cmd::stRobCityBattleData* cmd, uint32_t length) {
    Cmd::stRobCityBattleData power;
    if (!take(cmd, length, power)) {
        return true;
    }
    // The new power is stored before the request goes out, so the state is current by the time the
    // answer comes.
    getRobData()->updateRobBattleData(power);
    // The campaign tab's red dots follow every power update.
    CmdHandler::instance()->send_protomsg(newmassive::ReqExpeditionPoint());
    return true;
}

bool RobUserCmdHandler::on_stComposeTreasureData(const Cmd::stComposeTreasureData* cmd, uint32_t length) {
    // The store refuses a list whose count runs past the bytes, keeping the
    // fragments it held; on success it tells the panels on screen.
    getTreasureData()->initTreasureData(cmd, length);
    return true;
}

bool RobUserCmdHandler::on_stComposeTreasure(const Cmd::stComposeTreasure* cmd, uint32_t length) {
    Cmd::stComposeTreasure made;
    if (!take(cmd, length, made)) {
        return true;
    }
    const uint64_t madeId = made.thisId;  // a packed field: copied before a reference binds to it
    TreasureData::signals().treasureComposed.emit(madeId);
    return true;
}

bool RobUserCmdHandler::on_stRetRobLog(const Cmd::stRetRobLog* cmd, uint32_t length) {
    // The reports vary in number, so the raw record and its length go to the store instead of
    // through take.
    getRobData()->initReportData(cmd, length);
    return true;
}

bool RobUserCmdHandler::on_stRetRobCityPlayer(const Cmd::stRetRobCityPlayer* cmd, uint32_t length) {
    Cmd::stRetRobCityPlayer enemy;
    if (!take(cmd, length, enemy)) {
        return true;
    }
    // The screen is changed before the target is announced, so a challenge screen opened here has
    // the chance to be listening. When the main frame is closed the signal still goes out.
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        // Back from the line-up screen: return to the challenge screen
        // instead of opening it again.
        if (frame->getCurGameMainUiPanel() == "OrgTeams") {
            frame->goBack();
        } else {
            frame->mainUISwitchToWithName("PvpMatchListBattle", true);
        }
    }
    RobData::signals().targetArrived.emit(enemy);
    return true;
}

bool RobUserCmdHandler::on_stCheckRobCityBattle(const Cmd::stCheckRobCityBattle* cmd, uint32_t length) {
    Cmd::stCheckRobCityBattle check;
    if (!take(cmd, length, check)) {
        return true;
    }
    GuiManager* gui = GuiManager::instance();
    gui->removeLoadingPanel(true);
    // This answer needs no confirmation, so it is taken out before the range check that treats the
    // result as a popup kind. If the top layer is missing or of another type, the reply ends here
    // without a battle.
    if (check.result == Cmd::stCheckRobCityBattle::kMayStart) {
        if (auto* top = dynamic_cast<TopUILayer*>(gui->getTopUILayer())) {
            top->startRobSecneReplace(check.tarCharId, check.fightAgain, check.goldFight);
        }
        return true;
    }
    // The kind is the server's: the popup has pages for 0-12 only. A kind
    // without one would open an empty popup with no button that swallows
    // every touch.
    if (check.result >= static_cast<uint32_t>(RobHintLayer::kKinds)) {
        net::sessionLog("rob check kind %u has no confirmation page", static_cast<unsigned>(check.result));
        return true;
    }
    // The check above has bounded the value, so the cast cannot turn a large unsigned number into
    // a negative kind.
    const int kind = static_cast<int>(check.result);
    // The popup is shown with its kind and target, and the two battle flags are set on it
    // afterwards; they come from this reply and would otherwise be lost before the player
    // confirms.
    if (RobHintLayer* popup = RobHintLayer::showRobHintLayer(kind, check.tarCharId)) {
        popup->setFightAgain(check.fightAgain);
        popup->setGoldFight(check.goldFight);
    }
    return true;
}

bool RobUserCmdHandler::on_stRobResult(const Cmd::stRobResult* cmd, uint32_t length) {
    Cmd::stRobResult result;
    std::vector<uint32_t> againItems;
    // The result is a fixed part with a list of pursuit items, so it has a reader of its own that
    // fills both outputs. If it fails, neither is used and the battle queue is left alone.
    if (!rob::readRobResult(cmd, length, result, againItems)) {
        net::sessionLog("rob result of %u bytes dropped", static_cast<unsigned>(length));
        return true;
    }
    BattleControl* control = BattleControl::instance();
    // The scene is marked as answered before the reward is queued. A result can also arrive with
    // no scene, and the reward is queued all the same.
    if (GameScene* scene = control->getGameScene()) {
        scene->setCleanState(GameScene::CleanAnswered);
    }
    // The item list is moved into the action and is not to be read after this line; the fixed part
    // is passed by reference and is still used below.
    control->pushActionCmd(makeRobReward(result, std::move(againItems)));
    // The rob state holds one more than the server sent: an againNum of 2 is stored as 3, while
    // the queued reward keeps the 2.
    getRobData()->setAgainNum(result.againNum + 1);
    NetErrorManager::instance()->receiveMsg(MessageInfo::Rob_City_Continue);
    return true;
}

// Needs no handler state, and takes the item list by value so that a caller can move it in without
// a copy.
std::unique_ptr<stRobReward> RobUserCmdHandler::makeRobReward(const Cmd::stRobResult& result,
                                                              std::vector<uint32_t> againItems) {
    std::unique_ptr<stRobReward> reward = stRobReward::create();
    reward->isWin = result.isWin;
    reward->isOtherCard = result.isOtherCard;
    reward->canRobAgain = result.canRobAgain;
    reward->againNum = result.againNum;
    reward->robItemId = result.robItemId;
    reward->cardItemId = result.cardItemId;
    reward->cardItemNum = result.cardItemNum;
    // The bound is the reward's own, so otherCards in the record must have at least that many
    // entries.
    for (int i = 0; i < stRobReward::kOtherCards; ++i) {
        reward->otherItemIds[i] = result.otherCards[i].itemId;
        reward->otherItemNums[i] = result.otherCards[i].num;
        net::sessionLog("reward id %d num %d", static_cast<int>(result.otherCards[i].itemId),
                        static_cast<int>(result.otherCards[i].num));
    }
    reward->tarCharId = result.tarCharId;
    reward->againItems = std::move(againItems);
    return reward;
}

bool RobUserCmdHandler::on_stRefreshCounterData(const Cmd::stRefreshCounterData* cmd, uint32_t length) {
    Cmd::stRefreshCounterData counter;
    if (!take(cmd, length, counter)) {
        return true;
    }
    getRobData()->setRefreshCounter(counter.refreshCounter);
    return true;
}
