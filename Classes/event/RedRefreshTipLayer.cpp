/*
 * Shows a centred prompt on the top UI layer and ties that layer's event lock to the prompt's time
 * on screen. Entering the scene sets the lock in onEnter, and leaving it lifts the lock in onExit.
 * A button's tag reaches pressButton through _buttonCallBack, and the prompt closes itself there.
 */
#include "RedRefreshTipLayer.h"

#include "CmdHandler.h"
#include "GuiManager.h"
#include "TopUILayerBase.h"
#include "battle.pb.h"
#include "engine/ui/UiHandlers.h"

namespace {

const uint32_t kLocked = 32;
const uint32_t kUnlocked = 2;

}  // namespace

void RedRefreshTipLayer::showRedRefreshTipLayer() {
    GuiManager* gui = GuiManager::instance();
    auto* tip = dynamic_cast<RedRefreshTipLayer*>(gui->getOrCreatePanel(msClassTypeName));
    TopUILayerBase* top = gui->getTopUILayer();
    // Shown twice, it does not stack: the second call finds it attached.
    if (tip == nullptr || top == nullptr || tip->getParent() != nullptr) {
        return;
    }
    top->addChild(tip);
    const engine::Size room = top->getContentSize();
    const engine::Size size = tip->getContentSize();
    // Half of the leftover room goes on each side: a prompt 400 wide in a layer 960 wide gets x =
    // 280.
    tip->setPosition(engine::Vec2((room.width - size.width) / 2, (room.height - size.height) / 2));
}

engine::ControlHandler RedRefreshTipLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "_buttonCallBack") {
        return engine::controlHandler(this, &RedRefreshTipLayer::_buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RedRefreshTipLayer::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(kLocked);
    }
}

void RedRefreshTipLayer::onExit() {
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(kUnlocked);
    }
    CCBIPanel::onExit();
}

void RedRefreshTipLayer::_buttonCallBack(engine::Ref* sender, unsigned /*event*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node counts as tag 0, which pressButton ignores.
    pressButton(button != nullptr ? button->getTag() : 0);
}

void RedRefreshTipLayer::pressButton(int tag) {
    if (tag == 1) {
        CmdHandler::instance()->send_protomsg(battle::ChibiReset());
    }
    if (tag == 1 || tag == 2) {
        // Removal may drop the last reference while the button's callback is still running on this
        // object. The retain, paired with autorelease, keeps it alive until the pool is next
        // drained.
        retain();
        autorelease();
        if (getParent() != nullptr) {
            removeFromParent();
        }
    }
}
