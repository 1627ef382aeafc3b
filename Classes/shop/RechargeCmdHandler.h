#pragma once
// Registers the top-up, VIP-reward, new-equipment, money-tree and login-reward replies. Its place in
// the registry order is fixed.
#include <cstdint>

#include "LoginRewardCmds.h"
#include "MoneyTreeCmds.h"
#include "SubCmdHandler.h"
#include "equip.pb.h"
#include "massive.pb.h"
#include "message.pb.h"
#include "newmassive.pb.h"

class RechargeCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    // The first top-up gift: flagged in the session data, and its panel asked
    // of the shell, which knows the screens.
    void on_RechargeFirstGift(const msg::RechargeFirstGift& gift);
    // The login days' states (2175): the first collectable day becomes the
    // gain index; none leaves it. A short record stores nothing.
    bool on_stRefreshAccuLoginInfo(const Cmd::stRefreshAccuLoginInfo* cmd, uint32_t length);
    // The top-up record, stored; the open top-up panel redraws from it.
    void on_RechargeInfo(const msg::RechargeInfo& info);
    // The balance after a top-up (or a time synchronisation's request): a
    // refusal only starts the platform's token refresh, keeping the balance
    // and the tier being bought; otherwise the balance is set and the tier
    // forgotten.
    void on_RetGoldInfo(const massive::RetGoldInfo& reply);
    void on_charge_success(const massive::charge_success& reply);
    // The server wants fresh payment tokens: the connection closes and the
    // player logs in again (quit dialog 7), in battle too.
    void on_ReqRefreshPayToken(const newmassive::ReqRefreshPayToken& request);

    // Today's daily VIP benefit and the bought gift bags, handed to the VIP
    // store, whose signals redraw the open reward hall and the city's red point.
    void on_DailyVipAward(const massive::DailyVipAward& award);
    void on_VipGiftBagInfo(const massive::VipGiftBagInfo& info);

    // The money-tree state (2180), handed to its store.
    bool on_stRefreshMoneyTreeData(const Cmd::stRefreshMoneyTreeData* cmd, uint32_t length);
    // The whole assignment of new equipment, handed to its store.
    void on_NewEquipData(const equip::NewEquipData& data);
    // The new-equipment replies go to its store, which tells the open panels;
    // the wait overlay and the top bar's fighting capacity are the rows' own.
    // The one-level and refine replies refresh the capacity whatever the
    // panels could show; the one-key reply leaves it.
    void on_NewEquipEnhance(const equip::NewEquipEnhance& reply);
    void on_NewEquipCompose(const equip::NewEquipCompose& reply);
    void on_NewEquipAutoEnhance(const equip::NewEquipAutoEnhance& reply);
    void on_NewEquipRefine(const equip::NewEquipRefine& reply);
};
