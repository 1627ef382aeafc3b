/*
 * Prices one more attempt at a stage, then acts on the button pressed. setPassId has to come
 * before setPassTypeJingYing, which works out the price and keeps it in _price; confirm compares
 * that same value with the player's gold and starts the sweep or the battle. The static helpers
 * take the popup as a parameter, so FreqBuyTips can use them too. Each way out ends in leave, at
 * once or after the closing animation.
 */
#include "FreqTips.h"

#include "EnterBattleTips.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "VipInfoMainPanel.h"
#include "ZovGuiManager.h"
#include "buydata.pb.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "vipRight_base.pb.h"

namespace {

constexpr const char* kVipPanel = "VipInfoMainPanel";
constexpr const char* kGoldShortTip = "gachaHintCash";
constexpr const char* kCloseKey = "FreqTips::close";

}  // namespace

FreqTips::FreqTips()
    : _members{"FreqTips.cpp",
               {
                   ZOV_MEMBER("baoshiBmFont", _priceLabel),
                   ZOV_MEMBER("passLabel", _passLabel),
               }} {}

void FreqTips::setPassTypeJingYing(bool isSaoDang, int n) {
    _isSaoDang = isSaoDang;
    _saoDangNum = n;
    if (_passLabel != nullptr) {
        _passLabel->setString(isSaoDang ? "开始扫荡？" : "进入关卡？");
    }
    // Without a stage there is nothing to price: the mode and the question are set, but _price and
    // its label stay as they were.
    if (_passId == 0) {
        return;
    }
    const SceneMainCharacter* player = getMainCharacter();
    const int32_t vip = player != nullptr ? static_cast<int32_t>(player->getUserVipLevel()) : 0;
    // The rights of level vip are in row vip + 1. With 5 purchases allowed and 3 left, 2 are made,
    // so the next price comes from buydata row 3. Without a GamePassInfo, left is 0 and the row is
    // allowed + 1.
    const int32_t allowed = tbx::vipRight_base(vip + 1).superiorcopybuytimes();
    const int32_t left =
        GamePassInfo::exists() ? GamePassInfo::instance()->getPassInfoWithId(_passId).leftBuy : 0;
    const int32_t made = allowed - left;
    _price = static_cast<int>(tbx::buydata(static_cast<uint32_t>(made + 1)).cost());
    if (_priceLabel != nullptr) {
        _priceLabel->setString(std::to_string(_price));
    }
}

bool FreqTips::goldShort() const {
    const SceneMainCharacter* player = getMainCharacter();
    const uint32_t gold = player != nullptr ? player->getUserGold() : 0;
    // A negative price counts as short; testing it first also keeps the cast from turning it into
    // a huge unsigned number.
    return _price < 0 || gold < static_cast<uint32_t>(_price);
}

void FreqTips::leave(Panel* popup) {
    if (popup->getParent() == nullptr) {
        return;
    }
    // Removal can drop the last reference, so one is held until that call has returned.
    popup->retain();
    popup->removeFromParentAndCleanup(true);
    popup->release();
}

void FreqTips::openVip(Panel* popup, const std::string& fromPanel) {
    if (ui::MainFrame& frame = ui::mainFrame(); frame.present()) {
        frame.switchTo(kVipPanel, false);
        // The page is fetched after the switch and filled if it is found. The popup leaves in
        // either case, even with no main frame.
        if (VipInfoMainPanel* vip = ZovGuiManager::getPanel<VipInfoMainPanel>()) {
            vip->updateBaseInfo();
            vip->refreshGridView();
            vip->initOffset();
            vip->setFromPanel(fromPanel);
        }
    }
    leave(popup);
}

void FreqTips::closeLater(CCBIPanel* popup) {
    popup->runCCBAnimation("out", 0.0f);
    popup->scheduleOnce(
        kCloseKey,
        [popup](float) {
            // Held across both calls, because leave still reads the popup's parent after close.
            popup->retain();
            popup->close(true, true);
            leave(popup);
            popup->release();
        },
        kCloseDelay);
}

void FreqTips::confirm() {
    // The check uses the price shown, so a purchase is never refused or
    // granted against another price than the one the player saw.
    if (goldShort()) {
        if (Panel* tip = ZovGuiManager::createPanelOnly(kGoldShortTip)) {
            if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
                top->addChild(tip);
            }
        }
        leave(this);
        return;
    }
    // Keeps the popup alive through the scene change and close, since members are read and leave
    // is called afterwards.
    retain();
    if (_isSaoDang) {
        if (auto* tips = dynamic_cast<EnterBattleTips*>(
                GuiManager::instance()->getOrCreatePanel(EnterBattleTips::msClassTypeName))) {
            tips->sendMsgWithNum(_saoDangNum);
        }
    } else if (!ui::mainFrame().turnToGameScene(static_cast<int>(_passId))) {
        // Fallback for when the main frame does not take the player to the stage.
        GuiManager::instance()->startSceneReplace(static_cast<int>(_passId));
    }
    close(true, true);
    leave(this);
    release();
}

void FreqTips::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    switch (node->getTag()) {
        case kVipTag:
            openVip(this, _fromPanel);
            break;
        case kConfirmTag:
            confirm();
            break;
        case kCloseTag:
            closeLater(this);
            break;
        default:
            break;
    }
}

bool FreqTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler FreqTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &FreqTips::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
