/*
 * Draws one VIP level's gift bag and sends the request for it. setIndex is the entry point: it
 * stores the index, and the level derived from it picks the button, the title and the reward row.
 * clickGain derives the level again from the same index.
 */
#include "VipBagCell.h"

#include "CmdHandler.h"
#include "HeroHeader.h"
#include "ShopDrawing.h"
#include "TableCatalogue.h"
#include "VipManager.h"
#include "engine/ui/Control.h"
#include "engine/ui/UiHandlers.h"
#include "massive.pb.h"
#include "vipRight_base.pb.h"

VipBagCell::VipBagCell()
    : _members{"VipBagCell.cpp",
               {
                   ZOV_MEMBER("vipLevel", _vipLevel),
                   ZOV_MEMBER("hasGainBtn", _hasGainBtn),
                   ZOV_MEMBER("cannotGainBtn", _cannotGainBtn),
                   ZOV_MEMBER("gainBtn", _gainBtn),
                   ZOV_MEMBER("reward1", _rewards[0]),
                   ZOV_MEMBER("reward2", _rewards[1]),
                   ZOV_MEMBER("reward3", _rewards[2]),
                   ZOV_MEMBER("reward4", _rewards[3]),
                   ZOV_MEMBER("reward5", _rewards[4]),
               }} {}

VipBagCell::~VipBagCell() = default;

bool VipBagCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler VipBagCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "clickGain") {
        return engine::controlHandler(this, &VipBagCell::clickGain);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

int VipBagCell::vipLevelOf() const {
    // Index 0 is the first level with a bag: when the store counts 2 levels without one, index 0
    // gives level 3.
    return _index + VipManager::instance()->getHaveNoRewardNum() + 1;
}

void VipBagCell::setIndex(int index) {
    _index = index;
    const int level = vipLevelOf();
    // These two merely show a state, so they must not take touches; the gain button is left as it
    // is.
    for (engine::Node* button : {_hasGainBtn, _cannotGainBtn}) {
        if (auto* control = dynamic_cast<engine::Control*>(button)) {
            control->setEnabled(false);
        }
    }
    // 0 is locked, 1 can be gained, 2 is already gained; another value hides all three buttons.
    const int state = VipManager::instance()->getVipBagRewState(level);
    shop::setShown(_cannotGainBtn, state == 0);
    shop::setShown(_gainBtn, state == 1);
    shop::setShown(_hasGainBtn, state == 2);
    shop::setText(_vipLevel, "vip" + std::to_string(level));
    // Rows run one ahead of levels: level 3 reads row 4.
    const pb::vipRight_base_base& row = tbx::vipRight_base().get(static_cast<unsigned>(level + 1));
    shop::fillRewardIcons(_icons, _rewards, kIcons, shop::rewardEntries(row.viponereward()));
}

void VipBagCell::clickGain(engine::Ref* /*sender*/, unsigned /*event*/) {
    massive::GetVipGiftBag request;
    // Nothing is redrawn here; the buttons keep their state until setIndex runs again.
    request.set_viplv(static_cast<uint32_t>(vipLevelOf()));
    CmdHandler::instance()->send_protomsg(request);
}
