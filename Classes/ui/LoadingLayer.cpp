/*
 * Runs the wait overlay as a small state machine driven by a per-frame check. A request arms two
 * deadlines in showLoading; Loading compares them with the clock, first making the layer visible
 * and later swapping the waiting animation for the reconnect offer. showReconnect jumps straight
 * to the offer, and hidenLoading returns everything to the disarmed state. The reconnect button
 * then either retries the connection or goes back to the login scene, depending on the count of
 * failures. beginScheduleShow has to run first, since it schedules the check.
 */
#include "LoadingLayer.h"

#include <cmath>

#include "GuiManager.h"
#include "NetErrorManager.h"
#include "UiServices.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"

namespace {

ui::UiServices* services() {
    ui::UiServices* given = GuiManager::instance()->getServices();
    // Looked up on each call, so services given to GuiManager later take effect at once.
    return given != nullptr ? given : ui::UiServices::defaults();
}

void setText(engine::Node* node, const char* text) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) {
        label->setString(text);
    }
}

void setShown(engine::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

}  // namespace

LoadingLayer::~LoadingLayer() {
    // Gives back the references that bind took; an unbound slot is null and is skipped.
    for (engine::Node** slot : {&_reConnect, &_connectWriting, &_connecting, &_oneline, &_twoline, &_btttf}) {
        if (*slot != nullptr) {
            (*slot)->release();
            *slot = nullptr;
        }
    }
}

uint64_t LoadingLayer::nowUs() {
    const double seconds = engine::Director::getInstance()->getTotalTime();
    // Seconds are rounded to whole microseconds: 1.5 s gives 1500000. Zero or a negative time
    // gives 0, which keeps the unsigned cast in range.
    return seconds > 0.0 ? static_cast<uint64_t>(std::llround(seconds * 1e6)) : 0;
}

void LoadingLayer::bind(engine::Node*& slot, engine::Node* node) {
    // The new node is retained before the old one is released, so binding the same node again
    // cannot destroy it in between.
    if (node != nullptr) {
        node->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = node;
}

bool LoadingLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target != this) {
        return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
    }
    struct Member {
        const char* name;
        engine::Node** slot;
    };
    const Member members[] = {{"reConnect", &_reConnect},    {"connectWriting", &_connectWriting},
                              {"Connentiing", &_connecting}, {"oneline", &_oneline},
                              {"twoline", &_twoline},        {"btttf", &_btttf}};
    for (const Member& member : members) {
        if (memberName == member.name) {
            bind(*member.slot, node);
            return true;
        }
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LoadingLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &LoadingLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

engine::Node* LoadingLayer::getLine(int index) const {
    switch (index) {
        case 0:
            return _oneline;
        case 1:
            return _twoline;
        case 2:
            return _btttf;
        default:
            // Index 3, like any index outside 0 to 2, gives the connectWriting node.
            return _connectWriting;
    }
}

void LoadingLayer::beginScheduleShow() {
    setVisible(false);
    schedule(&LoadingLayer::Loading);
}

void LoadingLayer::showLoading(bool restart) {
    // With restart set, a visible overlay keeps its running reconnect deadline. Without it, a
    // visible overlay gets new deadlines, which puts a reconnect offer not yet made further off.
    if (restart && isVisible()) {
        return;
    }
    if (_pending && !isVisible()) {
        return;  // the earlier deadlines stand
    }
    _pending = true;
    const uint64_t now = nowUs();
    // A request at 10 s shows the overlay from 10.2 s and the reconnect offer from 25.2 s. A
    // second request at 10.1 s returns above and moves neither.
    _showDeadline = now + kShowDelayUs;
    _reconnectDeadline = now + kReconnectDelayUs;
}

void LoadingLayer::Loading(float) {
    const uint64_t now = nowUs();
    if (isVisible()) {
        // The offer is made once per wait. A deadline of 0 means disarmed, so a layer made visible
        // without a request never turns into an offer by itself.
        if (_reconnectShown || _reconnectDeadline == 0 || now < _reconnectDeadline) {
            return;
        }
        _reconnectShown = true;
        setShown(_reConnect, true);
        setShown(_connecting, false);
        refreshView();
        return;
    }
    if (!_pending || now < _showDeadline) {
        return;
    }
    setVisible(true);
    setShown(_reConnect, false);
    // The show is used up, but the reconnect deadline stays armed for the visible branch above.
    _pending = false;
    setShown(_connecting, true);
    refreshView();
}

void LoadingLayer::showReconnect(int) {
    setVisible(true);
    _pending = false;
    // The offer is up: later requests leave it in place.
    _reconnectShown = true;
    setShown(_reConnect, true);
    setShown(_connecting, false);
    refreshView();
}

void LoadingLayer::hidenLoading(bool) {
    _pending = false;
    _reconnectShown = false;
    setVisible(false);
    // Zero disarms the reconnect check even if the layer is made visible again by other means.
    _showDeadline = 0;
    _reconnectDeadline = 0;
    NetErrorManager::instance()->clearData();
}

void LoadingLayer::refreshView() {
    setText(_oneline, "报告主公,网络目前不稳定");
    setText(_twoline, "请您检查网络后再试");
    setText(_btttf, "朕知道了");
    // A side effect beyond the texts: each showing, each offer and each entry into the scene also
    // moves the last login time.
    services()->setLastLoginTime();
}

void LoadingLayer::onEnter() {
    CCBIPanel::onEnter();
    // Taken on entry and given back in onExit, so the lock lasts as long as the layer is in the
    // scene.
    setEventLockMode(EVENT_LOCK_ALL);
    refreshView();
}

void LoadingLayer::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void LoadingLayer::buttonCallback(engine::Ref* sender, unsigned) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr || node->getTag() != kReconnectTag) {
        return;
    }
    ui::UiServices* shell = services();
    // Checked before the failure is counted, so a press that comes too early does not bring the
    // sixth failure nearer.
    if (!shell->checkCanLogin()) {
        return;
    }
    const int failures = shell->addLoginFailCount();
    GuiManager* gui = GuiManager::instance();
    // Removing the overlay gives back the registry's reference to this layer.
    retain();
    // Failures 1 to 5 retry the connection; the 6th, 12th and so on drop the session state and
    // restart the login from the EnterGame scene.
    if (failures % 6 != 0) {
        shell->setLastLoginTime();
        gui->removeLoadingPanel(false);
        gui->reConnectToFlserver();
    } else {
        gui->removeLoadingPanel(true);
        shell->clearWhenNetError();
        gui->switchToScene("EnterGame");
        NetErrorManager::instance()->clearData();
        shell->restartLogin();
    }
    // This may destroy the layer, so no member may be used after it.
    release();
}
