#include "TopUILayer.h"

#include <vector>

#include "CmdHandler.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "MainServices.h"
#include "NetErrorManager.h"
#include "NoRewardView.h"
#include "NoticeTips.h"
#include "PanelBinding.h"
#include "RobCmds.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "gamedata.h"
#include "notifymanager.h"

TopUILayer* TopUILayer::create() {
    TopUILayer* layer = new TopUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TopUILayer::~TopUILayer() {
    ui::releaseRetained(_noticeTips);
}

void TopUILayer::ShowNoRewardView() {
    TopUILayerBase* top = GuiManager::exists() ? GuiManager::instance()->getTopUILayer() : nullptr;
    if (top == nullptr || top->getChildByTag(kNoRewardViewTag) != nullptr) {
        return;
    }
    NoRewardView* view = ZovGuiManager::createPanelOnly<NoRewardView>();
    if (view == nullptr) {
        return;
    }
    view->ignoreAnchorPointForPosition(false);
    view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size& size = top->getContentSize();
    view->setPosition(size.width / 2.0f, size.height / 2.0f);
    top->addChild(view, kNoticeZOrder, kNoRewardViewTag);
}

void TopUILayer::noticeSys() {
    if (_noticeTips == nullptr) {
        NoticeTips* banner = ZovGuiManager::createPanelOnly<NoticeTips>();
        if (banner == nullptr) {
            return;
        }
        banner->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        banner->setPosition((getContentSize().width - banner->getContentSize().width) * 0.5f, kNoticeY);
        addChild(banner);
        ui::setRetained(_noticeTips, banner);
        banner->setZOrder(kNoticeZOrder);
    }
    if (_noticeTips->getParent() == nullptr) {
        addChild(_noticeTips, kNoticeZOrder);
    }
}

void TopUILayer::pushTipString(const std::string& text, bool front) {
    noticeSys();
    if (_noticeTips != nullptr) {
        _noticeTips->pushString(text, front);
    }
}

void TopUILayer::clearNoticeTip() {
    if (_noticeTips == nullptr) {
        return;
    }
    if (_noticeTips->getParent() != nullptr) {
        _noticeTips->removeFromParentAndCleanup(true);
    }
    ui::releaseRetained(_noticeTips);
}

void TopUILayer::exitToLoginLayer() {
    stopAllActions();
    scheduleOnce(
        "exitToLoginLayer", [](float) { GuiManager::instance()->switchToScene("EnterGame"); }, 0.03f);
}

void TopUILayer::checkHdInstall() {
    mainscreen::MainServices& shell = mainscreen::mainServices();
    if (shell.loginPlatform() != 2 || shell.isPlatformInstalled(2)) {
        return;
    }
    notifymanager::instance()->showmsg("没有安装岚聊", notifymanager::Notify2, 0.0f);
    scheduleOnce(
        "checkHdInstall", [](float) { GuiManager::instance()->switchToScene("EnterGame"); }, 1.0f);
}

void TopUILayer::checkNeedRefreshToken() {
    GameTime* clock = GameTime::instance();
    const uint64_t now = clock->GetServerMSTime() / 1000;
    const uint64_t left = clock->lastHeatBeatTipTime() / 1000;
    const uint64_t away = now > left ? now - left : 0;
    engine::EngineLog::log("diffTime %llu", static_cast<unsigned long long>(away));
    if (mainscreen::mainServices().platformAuthFlag() != 0 && away > kRefreshAfterSeconds) {
        scheduleOnce(
            "checkNeedRefreshToken",
            [](float) {
                engine::EngineLog::log("TopUILayer::scheduleLocalRefresh()");
                mainscreen::mainServices().platformLogin(4);
            },
            0.5f);
    }
}

void TopUILayer::waitTurnToLogoScene() {
    notifymanager::instance()->showmsg("主公有新版本啦.马上更新...", notifymanager::Notify2, 0.0f);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f), engine::CallFunc::create([] { turnToLogoScene(); })}));
}

void TopUILayer::turnToLogoScene() {
    GuiManager::instance()->switchToScene("LoginScene");
}

namespace {

void sendRecord(const std::vector<uint8_t>& record) {
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

}  // namespace

void TopUILayer::startRobSecneReplace(uint64_t tarCharId, uint8_t fightAgain, uint8_t goldFight) {
    _robTarget = tarCharId;
    _robAgain = fightAgain != 0;
    _robGold = goldFight != 0;
    _robAniEnd = false;
    _robAniWaiting = false;
    _robAniCleared = false;
    // A rob paid with the item was counted before the check; a gold-paid one
    // is counted now and may start only once the server acknowledges it.
    _robGoldAddCheck = !_robGold;
    if (_robGold && !_robAgain) {
        sendRecord(rob::addBattleNum(true));
    }
}

void TopUILayer::startRobAniEnd() {
    _robAniEnd = true;
    _robAniWaiting = false;
    gamedata::instance()->setPassPanelName("RobInfoLayer");
    if (_robAgain) {
        sendRecord(rob::robCityContinue(_robTarget, _robGold));
        NetErrorManager::instance()->sendMsg(MessageInfo::Rob_City_Continue);
        return;
    }
    if (!_robGoldAddCheck) {
        _robAniWaiting = true;
        return;
    }
    sendRecord(rob::reqRobCityBattle(_robTarget, rob::deviceSeconds()));
    NetErrorManager::instance()->sendMsg(MessageInfo::st_Req_Rob_City_Battle);
}

void TopUILayer::diffAccountViewAct() {
    Panel* panel = ZovGuiManager::createPanelOnly("AccountDiff");
    if (panel == nullptr) {
        return;
    }
    panel->setEventLockMode(EVENT_LOCK_ALL);
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size& size = getContentSize();
    panel->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(panel, 1001);
}
