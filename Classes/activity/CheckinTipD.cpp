/*
 * Fills the make-up popup from one server offer and turns its buttons into requests. The layout
 * loader first binds the labels and nodes by name, then initLayerData writes the texts and shows
 * the nodes that fit the player's state. A button press then closes the popup, sends the make-up
 * request or leads to the top-up, and no reply is awaited here.
 */
#include "CheckinTipD.h"

#include <cstdint>

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "CheckinDrawing.h"
#include "CheckinManager.h"
#include "CmdHandler.h"
#include "LabelDrawing.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/UiHandlers.h"
#include "globalSettingSata.pb.h"

namespace {

using checkin::goToTopUp;
using checkin::resolveButton;
using checkin::tagOf;
using checkin::textf;

// The settings row naming the make-up card.
constexpr unsigned kMakeUpCardRow = 2001;

}  // namespace

CheckinTipD::CheckinTipD()
    : _members{"CheckinTipD.cpp",
               {
                   ZOV_MEMBER("m_pUserCardNode", _userCardNode),
                   ZOV_MEMBER("m_pBuyCardNode", _buyCardNode),
                   ZOV_MEMBER("m_pBuyVipNode", _buyVipNode),
                   ZOV_MEMBER("m_pDiamondNode", _diamondNode),
                   ZOV_MEMBER("m_pDiamondNumLabel", _diamondNumLabel),
                   ZOV_MEMBER("m_pAllDiamondNumLabel", _allDiamondNumLabel),
                   ZOV_MEMBER("m_pBuyTimesLabel", _buyTimesLabel),
                   ZOV_MEMBER("m_pVipStrLabel", _vipStrLabel),
                   ZOV_MEMBER("m_pVipTimesLabel", _vipTimesLabel),
                   ZOV_MEMBER("m_pTipsLabel", _tipsLabel),
               }} {}

// Names are matched only when the layout's target is this popup; everything else goes on to the
// base class.
bool CheckinTipD::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CheckinTipD::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CheckinTipD::initLayerData(const massive::ResponseSignInTimesCmd& offer) {
    _offer = offer;
    // All four nodes start hidden, so the branches below only have to show the ones that apply.
    for (engine::Node* node : {_userCardNode, _buyCardNode, _buyVipNode, _diamondNode}) {
        ui::setShown(node, false);
    }
    // With times 2, viplevel 5 and addtimes 1 the labels read "2", "V特权5" and "1次".
    ui::setText(_buyTimesLabel, textf("%d", static_cast<int>(offer.times())));
    ui::setText(_vipStrLabel, textf("V特权%d", static_cast<int>(offer.viplevel())));
    ui::setText(_vipTimesLabel, textf("%d次", static_cast<int>(offer.addtimes())));
    ui::setText(_diamondNumLabel, textf("%d", static_cast<int>(offer.money())));
    const uint32_t gems = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserGold() : 0;
    ui::setText(_allDiamondNumLabel, textf("%d", static_cast<int>(gems)));
    // A held card takes precedence: the return skips both the diamond offer and the tip. An id of
    // 0 counts as no card, and the bag is not asked.
    const uint32_t card = tbx::itemUnsigned(tbx::globalSettingSata(kMakeUpCardRow).value());
    if (card != 0 && Package::instance()->checkItemNum(card) > 0) {
        ui::setShown(_userCardNode, true);
        return;
    }
    // Make-ups left lead to the diamond purchase; at 0 the VIP node takes its place.
    if (offer.times() > 0) {
        ui::setShown(_buyCardNode, true);
        ui::setShown(_diamondNode, true);
    } else {
        ui::setShown(_buyVipNode, true);
    }
    // Level 0 means there is no VIP level to advertise, so the tip replaces both VIP labels.
    if (offer.viplevel() == 0) {
        ui::setText(_tipsLabel, " 啊欧~你就是传说中V特权12的大神吗！");
        ui::setShown(_vipStrLabel, false);
        ui::setShown(_vipTimesLabel, false);
    }
}

void CheckinTipD::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const int tag = tagOf(sender);
    if (tag == 1) {
        removeFromParent();
    } else if (tag == 2 || tag == 4) {
        // Tags 2 and 4 send the same message with day 0, so the request does not tell which button
        // was pressed.
        massive::SignInCmd makeUp;
        makeUp.set_day(0);
        CmdHandler::instance()->send_protomsg(makeUp);
        // Removal may release the popup, so it comes last and no member is touched after it.
        removeFromParent();
    } else if (tag == 3 && goToTopUp()) {
        removeFromParent();
    }
}
