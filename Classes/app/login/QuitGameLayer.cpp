/*
 * Shows one reusable dialog whose type number decides its text, its visible node group and what
 * the confirm button does. showQuitGameLayer fetches the panel, stores the type and puts it on the
 * top UI layer, where onEnter locks input and showByType fills it in. The button callback unlocks
 * input first, then dismisses the dialog, returns to login, opens the redirect address, leaves
 * through the platform or logs out. The lock covers both the dialog and the top layer, so the two
 * are switched together.
 */
#include "QuitGameLayer.h"

#include "BattleControl.h"
#include "CmdHandler.h"
#include "EnterGameLayer.h"
#include "FriendManager.h"
#include "GameState.h"
#include "GuiManager.h"
#include "MovraThirdPlatform.h"
#include "NetErrorManager.h"
#include "TopUILayerBase.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "userLogoManager.h"

namespace {

QuitGameLayer* openDialog() {
    return ZovGuiManager::getPanel<QuitGameLayer>();
}

// This set and the one in quitsThroughPlatform don't overlap. With types 4 and 10, which
// buttonCallback handles by themselves, they cover 0 to 11, so a new type needs a place in one of
// these branches.
bool returnsToLogin(int type) {
    return type == 1 || type == 3 || type == 5 || type == 6 || type == 7 || type == 9;
}

bool quitsThroughPlatform(int type) {
    return type == 0 || type == 2 || type == 8 || type == 11;
}

}  // namespace

const char* QuitGameLayer::textOf(int type) {
    switch (type) {
        case 2:
            return "网络异常， 退出游戏";
        case 3:
            return "账号在其他设备登录";
        case 4:
            return "网络需要重定向，请稍候再试";
        case 5:
            return "网络异常，请重新登录";
        case 6:
            return "服务器维护中";
        case 7:
            return "授权失效,请重新登录";
        case 8:
            return "连接异常,退出后重新启动";
        case 9:
        // These types take their text from _showStr in showByType, so the empty string is just a
        // filler. Types 0 and 1 and unknown numbers fall to the default question.
        case 10:
        case 11:
            return "";
        default:
            return kQuitQuestion;
    }
}

void QuitGameLayer::showQuitGameLayer(int type) {
    GuiManager* gui = GuiManager::instance();
    auto* dialog = dynamic_cast<QuitGameLayer*>(gui->getOrCreatePanel(msClassTypeName));
    if (dialog == nullptr) {
        return;
    }
    dialog->setQuitType(type);
    // A dialog that is already attached won't enter again, so its content is refreshed directly.
    // For a newly attached one onEnter does this, and the isRunning test below covers a parent
    // that isn't on stage.
    if (dialog->getParent() != nullptr) {
        dialog->showByType();
        return;
    }
    TopUILayerBase* top = gui->getTopUILayer();
    if (top == nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // With the anchor at the middle and not ignored, the position means the dialog's centre: a
    // visible size of 320 by 568 puts it at (160, 284).
    dialog->ignoreAnchorPointForPosition(false);
    dialog->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    dialog->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    dialog->setTag(kTag);
    dialog->setEventLockMode(EVENT_LOCK_ALL);
    top->addChild(dialog, kZOrder);
    if (!dialog->isRunning()) {
        // A top UI layer off the stage: the dialog will not enter yet, but it
        // already says and does what its type asks.
        dialog->showByType();
    }
}

void QuitGameLayer::showQuitGameLayerWithStr(int type, const std::string& text) {
    if (auto* dialog =
            dynamic_cast<QuitGameLayer*>(GuiManager::instance()->getOrCreatePanel(msClassTypeName))) {
        // The text has to be stored before the dialog is shown, because showByType reads it at
        // that moment. Types other than 9, 10 and 11 ignore it.
        dialog->setShowStr(text);
    }
    showQuitGameLayer(type);
}

const QuitGameLayer::Shown* QuitGameLayer::current() {
    // One static record is reused, so the returned pointer stays valid but its content changes
    // with the next call. Callers that need the values longer should copy them.
    static Shown shown;
    QuitGameLayer* dialog = openDialog();
    if (dialog == nullptr || dialog->getParent() == nullptr) {
        return nullptr;
    }
    shown.type = dialog->getQuitType();
    shown.text = dialog->m_pShowLabel != nullptr ? dialog->m_pShowLabel->getString() : std::string();
    return &shown;
}

void QuitGameLayer::close() {
    if (QuitGameLayer* dialog = openDialog()) {
        if (dialog->getParent() != nullptr) {
            setLocked(false);
            dialog->removeFromParentAndCleanup(true);
        }
    }
}

// Sets the same mode on the top layer and on the dialog; either may be absent and is then skipped.
void QuitGameLayer::setLocked(bool locked) {
    const uint32_t mode = locked ? EVENT_LOCK_ALL : EVENT_LOCK_NORMAL;
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(mode);
    }
    if (QuitGameLayer* dialog = openDialog()) {
        dialog->setEventLockMode(mode);
    }
}

void QuitGameLayer::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(EVENT_LOCK_ALL);
    }
    showByType();
}

void QuitGameLayer::onExit() {
    // Entering locks the top layer, so leaving has to release it whichever way the dialog was
    // removed. Otherwise the layer would stay locked after the dialog is gone.
    setEventLockMode(EVENT_LOCK_NORMAL);
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(EVENT_LOCK_NORMAL);
    }
    CCBIPanel::onExit();
}

void QuitGameLayer::showByType() {
    // The dialog is reused for different types, so both groups are hidden first and a group left
    // visible by an earlier type doesn't remain.
    if (m_pNormNode != nullptr) {
        m_pNormNode->setVisible(false);
    }
    if (m_pNetErrorNode != nullptr) {
        m_pNetErrorNode->setVisible(false);
    }
    // For types 7 to 11 the connection is closed as soon as the dialog is shown, without waiting
    // for a button.
    if (_quitType >= 7 && _quitType <= 11) {
        CmdHandler::instance()->exitConnect();
    }
    engine::Node* group = isErrorType(_quitType) ? m_pNetErrorNode : m_pNormNode;
    if (group != nullptr) {
        group->setVisible(true);
    }
    if (m_pShowLabel != nullptr) {
        m_pShowLabel->setString(_quitType >= 9 && _quitType <= 11 ? _showStr
                                                                  : std::string(textOf(_quitType)));
    }
}

void QuitGameLayer::resetSession() {
    BattleControl::instance()->clearWhenNetError();
    // Through the store, so the friend screens hear that the lists went.
    FriendManager::instance()->resetForLogin();
    NetErrorManager::instance()->clearData();
}

void QuitGameLayer::buttonCallback(engine::Ref* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int tag = button != nullptr ? button->getTag() : 0;
    // Unlocking comes before the branches because not all of them remove the dialog: the platform
    // branch leaves it attached, and its onExit wouldn't run there to release the lock.
    setLocked(false);
    // Any tag other than the confirm tag just dismisses the dialog, including the 0 used when the
    // sender isn't a node.
    if (tag != kConfirmTag) {
        removeFromParentAndCleanup(true);
        return;
    }
    // The dialog may go in what follows while its button is still reporting:
    // keep it until the end of the frame.
    retain();
    autorelease();
    const int type = _quitType;
    if (returnsToLogin(type)) {
        // The old session's data is cleared before the scene switch, so the login screen doesn't
        // start with it. The login action is restarted only if the switch left an EnterGameLayer
        // panel to act on.
        resetSession();
        GuiManager::instance()->switchToScene("EnterGame");
        if (ZovGuiManager::getPanel<EnterGameLayer>() != nullptr) {
            EnterGameLayer::ForceToRestartLoginAction();
        }
        removeFromParentAndCleanup(true);
    } else if (type == 4) {
        GuiManager::instance()->openLocationUrl();
        removeFromParentAndCleanup(true);
    } else if (quitsThroughPlatform(type)) {
        MovraThirdPlatform::loginWithId(5);
    } else if (type == 10) {
        // The logout goes further than the return to login: it also closes the connection, logs
        // out of the platform, empties the logo cache and resets the game state before
        // "LoginScene" starts again.
        resetSession();
        CmdHandler::instance()->exitConnect();
        MovraThirdPlatform::VnLogOut();
        userLogoManager::instance()->clearLogoCache();
        GameState::set(GameState::Null);
        GuiManager::instance()->switchToScene("LoginScene");
    }
}

QuitGameLayer::QuitGameLayer()
    : _members{"QuitGameLayer.cpp",
               {
                   ZOV_MEMBER("m_pNormNode", m_pNormNode),
                   ZOV_MEMBER("m_pNetErrorNode", m_pNetErrorNode),
                   ZOV_MEMBER("m_pShowLabel", m_pShowLabel),
               }} {}

bool QuitGameLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    // Names that the member table doesn't accept, and other targets, fall through to the base
    // class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler QuitGameLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "_buttonCallBack") {
        return engine::controlHandler(this, &QuitGameLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
