/*
 * Takes server replies on payment, VIP rewards, new equipment, the money tree and login days, and
 * passes their contents to the stores that hold the state. The rows of RechargeRows.def, expanded
 * in init, bind commands and messages to the methods below. Two methods read raw records field by
 * field through a RecordReader; the others take decoded protobuf messages. The class has no
 * fields, so a reply's effect lies wholly in the managers, the session data and the session
 * listener.
 */
#include "RechargeCmdHandler.h"

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "HandlerRows.h"
#include "MakeMoneyTreeManager.h"
#include "NewEquipManager.h"
#include "RecordReader.h"
#include "SceneMainCharacter.h"
#include "SessionListener.h"
#include "VipManager.h"
#include "gamedata.h"

namespace {
CmdHandlerRegistrar<RechargeCmdHandler> g_registrar(CmdHandlerMgr::Recharge, "RechargeCmdHandler");
}

void RechargeCmdHandler::init() {
// The row list names no macro of its own choosing: both row kinds are mapped to the registering
// macros here and undefined right after, so that other code can give the same names another
// meaning.
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "RechargeRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

void RechargeCmdHandler::on_RechargeFirstGift(const msg::RechargeFirstGift& /*gift*/) {
    gamedata::firstConsumeGiftWanted().emit();
    gamedata::instance()->setShowFirstConsume(true);
}

bool RechargeCmdHandler::on_stRefreshAccuLoginInfo(const Cmd::stRefreshAccuLoginInfo* cmd, uint32_t length) {
    Zov::RecordReader reader(cmd, length);
    // The command header comes first in the record; with it skipped, the next u32 is day 1's
    // state.
    reader.skip(sizeof(Cmd::NullCmd));
    uint32_t states[7] = {};
    for (uint32_t& state : states) {
        state = reader.u32();
    }
    // One check covers all seven reads. The result is true here as well, so it does not tell a
    // short record from a full one.
    if (!reader.ok()) {
        return true;
    }
    // Days count from 1, the array from 0, and the break keeps the earliest match: states 0, 1, 1,
    // 0, 0, 0, 0 set the gain index to 2.
    for (int day = 1; day <= 7; ++day) {
        if (states[day - 1] == 1) {
            gamedata::instance()->setGainIndex(day);
            break;
        }
    }
    return true;
}

void RechargeCmdHandler::on_RechargeInfo(const msg::RechargeInfo& info) {
    if (SceneMainCharacter* player = getMainCharacter()) {
        player->setRechargeData(info);
    }
}

void RechargeCmdHandler::on_RetGoldInfo(const massive::RetGoldInfo& reply) {
    if (reply.retcode() != 0) {
        net::sessionListener().platformLogin(4);
        return;
    }
    if (SceneMainCharacter* player = getMainCharacter()) {
        player->setChargedGold(reply.gold());
    }
    // Outside the player check, so the tier is forgotten even when there is no main character to
    // take the gold.
    gamedata::instance()->setRechargeId(0);
}

void RechargeCmdHandler::on_charge_success(const massive::charge_success& /*reply*/) {}

void RechargeCmdHandler::on_ReqRefreshPayToken(const newmassive::ReqRefreshPayToken& /*request*/) {
    CmdHandler::instance()->exitConnect();
    net::sessionListener().showQuitGameLayer(7);
}

void RechargeCmdHandler::on_DailyVipAward(const massive::DailyVipAward& award) {
    VipManager::instance()->setGainedBenefit(award.haveget());
}

void RechargeCmdHandler::on_VipGiftBagInfo(const massive::VipGiftBagInfo& info) {
    VipManager::instance()->updateVipBagReward(info);
}

bool RechargeCmdHandler::on_stRefreshMoneyTreeData(const Cmd::stRefreshMoneyTreeData* cmd, uint32_t length) {
    // The dispatcher has refused anything shorter than the record.
    Zov::RecordReader reader(cmd, length);
    reader.skip(sizeof(Cmd::NullCmd));
    const int32_t left = reader.i32();
    const int32_t made = reader.i32();
    // Both numbers are read before the check, so the store gets either the complete pair or
    // nothing.
    if (reader.ok()) {
        MakeMoneyTreeManager::instance()->receiveMsg(left, made);
    }
    return true;
}

void RechargeCmdHandler::on_NewEquipData(const equip::NewEquipData& data) {
    NewEquipManager::instance()->updateNewEquipData(data);
}

void RechargeCmdHandler::on_NewEquipEnhance(const equip::NewEquipEnhance& reply) {
    // Done without looking at res(), so a refused enhancement takes the wait overlay down too.
    net::sessionListener().removeLoadingPanel(true);
    NewEquipManager* store = NewEquipManager::instance();
    // The last argument tells the two enhance replies apart: false for one level, true for the
    // one-key reply. The answer is applied before the fighting capacity is refreshed.
    store->enhanceAnswered(reply.res(), reply.critnum(), false);
    store->updateFightPoint();
}

void RechargeCmdHandler::on_NewEquipCompose(const equip::NewEquipCompose& reply) {
    NewEquipManager::instance()->composeAnswered(reply.baseid(), reply.res());
}

void RechargeCmdHandler::on_NewEquipAutoEnhance(const equip::NewEquipAutoEnhance& reply) {
    net::sessionListener().removeLoadingPanel(true);
    NewEquipManager::instance()->enhanceAnswered(reply.res(), reply.critnum(), true);
}

void RechargeCmdHandler::on_NewEquipRefine(const equip::NewEquipRefine& reply) {
    NewEquipManager* store = NewEquipManager::instance();
    store->refineAnswered(reply.ret());
    store->updateFightPoint();
}
