/*
 * Drives the recycling menu: button tags lead to other screens, a notice or the rules popup.
 * Screen changes go through the main frame. Equipment recycling depends on the player's level:
 * refreshView reflects it in the two bound nodes, and the button handler asks the player object
 * again before switching. RecoverDes, the rules popup opened from here, locks touches while it is
 * on screen and is closed by its own button.
 */
#include "RecoverMain.h"

#include <cstdarg>
#include <cstdio>

#include "GuiManager.h"
#include "ItemDrawing.h"
#include "MainFrame.h"
#include "RecoverRoutes.h"
#include "SceneMainCharacter.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"

namespace {

// This file's formatter: one static 1,024-byte buffer, valid until the next call.
const char* format(const char* pattern, ...) {
    // Static, so the pointer stays usable after the return, but two results cannot be used in one
    // expression: both would point to the same bytes. Longer text is cut to 1,023 bytes plus the
    // terminator.
    static char buffer[1024];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

uint32_t recycleLevel() {
    const SceneMainCharacter* player = getMainCharacter();
    // 0 here means that there is no player. refreshView therefore tests the player itself, or a
    // missing one would count as having reached level 0.
    return player != nullptr ? player->getUnlockLevel(UNLOCK_RECYCLE) : 0;
}

void switchFrameTo(const char* name) {
    ui::mainFrame().switchTo(name, false);
}

}  // namespace

RecoverMain::RecoverMain()
    : _members{"RecoverMain.cpp",
               {ZOV_MEMBER("equipRecover", _equipRecover), ZOV_MEMBER("enbaleBtn", _enbaleBtn)}} {}

RecoverMain::~RecoverMain() = default;

bool RecoverMain::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RecoverMain::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    using Button = void (RecoverMain::*)(engine::Ref*, unsigned);
    // Both selectors count only for this panel as target; any other pair is left to the base
    // class.
    if (target == this) {
        if (selectorName == "buttonCallback") {
            return engine::controlHandler(this, static_cast<Button>(&RecoverMain::buttonCallback));
        }
        if (selectorName == "clickReborn") {
            return engine::controlHandler(this, static_cast<Button>(&RecoverMain::clickReborn));
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RecoverMain::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void RecoverMain::refreshView() {
    const SceneMainCharacter* player = getMainCharacter();
    // Reaching the level exactly is enough: with a requirement of 30, level 29 is locked and level
    // 30 is open.
    const bool locked = player == nullptr || player->getUserLevel() < recycleLevel();
    if (_equipRecover != nullptr) {
        _equipRecover->setEnabled(!locked);
    }
    // Opposite of the button above: this node is visible when the button is disabled, and hidden
    // when it is enabled.
    item::setShown(_enbaleBtn, locked);
}

void RecoverMain::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        buttonCallback(node->getTag());
    }
}

void RecoverMain::buttonCallback(int tag) {
    ui::MainFrame& frame = ui::mainFrame();
    // Refuses every tag without a frame, including the notice and the rules popup, which do not
    // use it themselves.
    if (!frame.present()) {
        return;
    }
    switch (tag) {
        case 1:
            frame.goBack();
            item::recoverRoutes().soulShopReturn();
            break;
        case 2:
            frame.switchTo("HeroSellPanel", false);
            break;
        case 3:
            frame.switchTo("RecoverHunPoResolve", false);
            break;
        case 4: {
            SceneMainCharacter* player = getMainCharacter();
            // Decided at the moment of the press, so the entry does not rely on refreshView having
            // run since the level last changed.
            if (player != nullptr && player->funUnlockWithNotice(UNLOCK_RECYCLE)) {
                frame.switchTo("RecoverEquipResolve", false);
            }
            break;
        }
        case 5:
            // The cast matters because a variadic call does not convert arguments to fit the
            // pattern, and %d expects an int. With a requirement of 30 the notice names level 30.
            notifymanager::instance()->showmsg(format("等级达到%d级解锁", static_cast<int>(recycleLevel())),
                                               notifymanager::Notify2, 0.0f);
            break;
        case kRulesTag:
            // The rules popup, which nothing else opens.
            if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
                // Created by class name, so the result is a plain Panel; when either the layer or
                // the panel is missing, nothing is shown.
                if (Panel* rules = ZovGuiManager::createPanelOnly(RecoverDes::msClassTypeName)) {
                    rules->show(top, true);
                }
            }
            break;
        default:
            break;
    }
}

void RecoverMain::clickReborn() {
    switchFrameTo("HeroRebornPanel");
}

engine::ControlHandler RecoverDes::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    using Button = void (RecoverDes::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, static_cast<Button>(&RecoverDes::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RecoverDes::onEnter() {
    CCBIPanel::onEnter();
    // Taken on entering and given back in onExit, so the lock lasts as long as the popup is on
    // screen. RecoverComfirm differs: it locks in its constructor and unlocks in close.
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    refreshView();
}

void RecoverDes::onExit() {
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void RecoverDes::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        buttonCallback(node->getTag());
    }
}

void RecoverDes::buttonCallback(int tag) {
    if (tag == 1) {
        // Leaving the scene runs onExit, which restores the normal lock mode, so no unlocking is
        // needed here. Other tags are ignored.
        removeFromParent();
    }
}
