#include "GemPopups.h"

#include "CharacterMainData.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "NullCmd.h"
#include "SceneMainCharacter.h"
#include "ShopDrawing.h"
#include "ShopRows.h"
#include "Strengthdata.pb.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "VarType.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "gachaHintCash.h"
#include "massive.pb.h"
#include "vipRight_base.pb.h"

using shop::setText;

namespace {

SceneMainCharacter* player() {
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance() : nullptr;
}

uint32_t balance() {
    const SceneMainCharacter* me = player();
    return me != nullptr ? me->getUserGold() : 0;
}

int vipLevel() {
    const SceneMainCharacter* me = player();
    return me != nullptr ? static_cast<int>(me->getUserVipLevel()) : 0;
}

}  // namespace

// --- stamina ---------------------------------------------------------------------

BuyStrength::BuyStrength()
    : _members{"GemPopups.cpp",
               {
                   ZOV_MEMBER("restTime", _restTime),
                   ZOV_MEMBER("costGem", _costGem),
                   ZOV_MEMBER("gainStr", _gainStr),
               }} {}

bool BuyStrength::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler BuyStrength::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &BuyStrength::clickClose);
    }
    if (target == this && selectorName == "clickCancel") {
        return engine::controlHandler(this, &BuyStrength::clickCancel);
    }
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &BuyStrength::clickSure);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void BuyStrength::onEnter() {
    CCBIPanel::onEnter();
    updateBaseInfo();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

int BuyStrength::getAllBuyTime() const {
    return tbx::vipRight_base(static_cast<unsigned>(vipLevel() + 1)).tilibuytimes();
}

unsigned BuyStrength::nextPurchase() const {
    const SceneMainCharacter* me = player();
    const Cmd::CharacterMainData* record = me != nullptr ? me->GetMainData() : nullptr;
    const int left = record != nullptr ? static_cast<int>(record->buyStrengthTimes) : 0;
    const int number = getAllBuyTime() - left + 1;
    return number > 0 ? static_cast<unsigned>(number) : 0u;
}

void BuyStrength::updateBaseInfo() {
    const SceneMainCharacter* me = player();
    const Cmd::CharacterMainData* record = me != nullptr ? me->GetMainData() : nullptr;
    const uint32_t left = record != nullptr ? record->buyStrengthTimes : 0;
    setText(_restTime, std::to_string(left) + "/" + std::to_string(getAllBuyTime()));
    const pb::Strengthdata_Strength& row = shop::rowOf(tbx::Strengthdata(), nextPurchase());
    setText(_costGem, std::to_string(row.gem()));
    setText(_gainStr, std::to_string(row.strength()));
}

void BuyStrength::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    ZovGuiManager::registry()->popPanel(this);
}

void BuyStrength::clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) {
    ZovGuiManager::registry()->popPanel(this);
}

void BuyStrength::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    const pb::Strengthdata_Strength& row = shop::rowOf(tbx::Strengthdata(), nextPurchase());
    if (balance() < row.gem()) {
        auto* shortage = ZovGuiManager::createPanelOnly<gachaHintCash>();
        engine::Node* parent = getParent();
        if (shortage != nullptr && parent != nullptr) {
            shortage->setFromPanel(kFromPanel);
            parent->addChild(shortage);
        }
        removeFromParent();
        return;
    }
    Cmd::NullCmd buy{};
    buy.byCmd = kBuyCmd;
    buy.byParam = kBuyParam;
    CmdHandler::instance()->sendcmd(&buy, sizeof(buy));
    ZovGuiManager::registry()->popPanel(this);
    GuiManager::instance()->addLoadingPanel(false);
}

// --- the VIP gift bag ----------------------------------------------------------------

BuyVipBagTips::BuyVipBagTips()
    : _members{"GemPopups.cpp",
               {
                   ZOV_MEMBER("costNum", _costNum),
                   ZOV_MEMBER("vipDesc", _vipDesc),
               }} {}

bool BuyVipBagTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler BuyVipBagTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "clickCancel") {
        return engine::controlHandler(this, &BuyVipBagTips::clickCancel);
    }
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &BuyVipBagTips::clickSure);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void BuyVipBagTips::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

int BuyVipBagTips::priceOf(int level) {
    const int price =
        static_cast<int>(Zov::VarType(tbx::vipRight_base(static_cast<unsigned>(level + 1)).pricenow()));
    return price > 0 ? price : 0;
}

void BuyVipBagTips::updateBaseInfo() {
    setText(_costNum, std::to_string(priceOf(_vipLevel)));
    setText(_vipDesc, tbx::vipRight_base(static_cast<unsigned>(_vipLevel + 1)).name());
}

void BuyVipBagTips::clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}

void BuyVipBagTips::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (balance() < static_cast<uint32_t>(priceOf(_vipLevel))) {
        auto* shortage = ZovGuiManager::createPanelOnly<gachaHintCash>();
        if (engine::Node* top = GuiManager::instance()->getTopUILayer();
            shortage != nullptr && top != nullptr) {
            top->addChild(shortage, kShortageZOrder);
        }
        removeFromParent();
        return;
    }
    massive::GetVipGiftBag request;
    request.set_viplv(static_cast<uint32_t>(_vipLevel));
    CmdHandler::instance()->send_protomsg(request);
    removeFromParent();
}
