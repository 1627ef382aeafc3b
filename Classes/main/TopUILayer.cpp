#include "TopUILayer.h"

#include <vector>

#include "AnimateActionManager.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "GameMainUi.h"
#include "GameTime.h"
#include "GlobalTimer.h"
#include "GuiManager.h"
#include "MainServices.h"
#include "NetErrorManager.h"
#include "NoRewardView.h"
#include "NoticeTips.h"
#include "PanelBinding.h"
#include "PanelMultiplex.h"
#include "RedBattleData.h"
#include "RobCmds.h"
#include "ZovGuiManager.h"
#include "battle.pb.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "gamedata.h"
#include "notifymanager.h"
#include "taskControlTipView.h"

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
    ui::releaseRetained(_panelHost);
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
    // The banner goes with the children; the next notice makes a new one.
    removeAllChildrenWithCleanup(true);
    clearNoticeTip();
    stopAllActions();
    scheduleOnce(
        "exitToLoginLayer", [](float) { turnToEnterGameLayer(); }, 0.03f);
}

void TopUILayer::turnToEnterGameLayer() {
    GuiManager::instance()->switchToScene("EnterGame");
    mainscreen::mainServices().restartLoginScreen();
}

void TopUILayer::diffAccountView(int platform) {
    _platform = platform;
    scheduleOnce(
        "diffAccountView", [this](float) { diffAccountViewAct(); }, 0.2f);
}

void TopUILayer::diffForceLoginAct() {
    scheduleOnce(
        "diffForceLoginAct", [](float) { diffForceLogin(); }, 0.2f);
}

void TopUILayer::diffForceLogin() {
    GuiManager::instance()->switchToScene("EnterGame");
    notifymanager::instance()->showmsg("发生异账号，即将重新登陆", notifymanager::Notify2, 0.0f);
    mainscreen::mainServices().restartLoginScreen();
}

void TopUILayer::scheduleerrorWithCode(int code) {
    mainscreen::MainServices& shell = mainscreen::mainServices();
    if (!shell.isPlatformInstalled(1) && shell.connectionState() == 1) {
        engine::Director::getInstance()->startAnimation();
    }
    _errorCode = code;
    scheduleOnce(
        "scheduleerrorWithCode", [this](float) { errorWithCode(); }, 0.1f);
}

void TopUILayer::errorWithCode() {
    mainscreen::MainServices& shell = mainscreen::mainServices();
    shell.loginScreenErrorCode(_errorCode);
    if (_errorCode == -2 || _errorCode == 1003) {
        shell.setOperateType(0);
        shell.showQuitGameLayer(7);
    }
}

void TopUILayer::checkHdInstall() {
    mainscreen::MainServices& shell = mainscreen::mainServices();
    if (shell.loginPlatform() != 2 || shell.isPlatformInstalled(2)) {
        return;
    }
    notifymanager::instance()->showmsg("没有安装岚聊", notifymanager::Notify2, 0.0f);
    scheduleOnce(
        "checkHdInstall", [](float) { turnToEnterGameLayer(); }, 1.0f);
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
    scheduleOnce(
        "waitTurnToLogoScene", [](float) { turnToLogoScene(); }, 1.0f);
}

void TopUILayer::turnToLogoScene() {
    mainscreen::mainServices().endSessionForLogo();
    GuiManager::instance()->switchToScene("LoginScene");
}

namespace {

void sendRecord(const std::vector<uint8_t>& record) {
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

TopUILayer* registryLayer() {
    return GuiManager::exists() ? dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer())
                                : nullptr;
}

}  // namespace

bool TopUILayer::init() {
    if (!TopUILayerBase::init()) {
        return false;
    }
    PanelMultiplex* host = PanelMultiplex::create(2, 8, engine::Size(640.0f, 960.0f), "CopyFunEnum", nullptr);
    if (host != nullptr) {
        ui::setRetained(_panelHost, host);
        addChild(host);
        host->setPosition(engine::Vec2(0.0f, 0.0f));
    }
    return true;
}

void TopUILayer::ShowControlTaskTipView(const std::string& tips, uint64_t endTime, int type) {
    TopUILayer* top = registryLayer();
    if (top == nullptr) {
        return;
    }
    auto* tip = dynamic_cast<taskControlTipView*>(top->getChildByTag(kForbidTipTag));
    if (tip == nullptr) {
        if (top->getChildByTag(kForbidTipTag) != nullptr) {
            return;  // the tag is taken by something else
        }
        tip = dynamic_cast<taskControlTipView*>(
            ZovGuiManager::registry()->getOrCreatePanel("taskControlTipView"));
        if (tip == nullptr) {
            return;
        }
        tip->ignoreAnchorPointForPosition(false);
        tip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size& size = top->getContentSize();
        tip->setPosition(size.width / 2.0f, size.height / 2.0f);
        if (tip->getParent() != nullptr) {
            tip->removeFromParentAndCleanup(false);
        }
        top->addChild(tip, 0, kForbidTipTag);
    }
    tip->setTips(tips, endTime, type);
}

void TopUILayer::ArmySwitchToWithName(const std::string& name) {
    if (_panelHost != nullptr) {
        _panelHost->switchToPanel(name, 1);
    }
}

void TopUILayer::goBack() {
    if (_panelHost != nullptr) {
        _panelHost->goBack();
    }
}

void TopUILayer::clearHisPanel() {
    if (_panelHost != nullptr) {
        _panelHost->cleanHistory();
    }
}

void TopUILayer::onEnter() {
    TopUILayerBase::onEnter();
    schedule(&TopUILayer::updateTime, 1.0f);
}

void TopUILayer::onExit() {
    unschedule(&TopUILayer::updateTime);
    TopUILayerBase::onExit();
}

void TopUILayer::updateTime(float) {
    if (!DataPool::m_bIsLogin) {
        return;
    }
    GlobalTimer::instance()->timer();
}

void TopUILayer::completedAnimationSequenceNamed(AnimateNode*, const char*, bool, bool) {}

AnimateNode* TopUILayer::addTransitionNode(const char* layout, int tag, int zOrder) {
    AnimateNode* node = nullptr;
    if (AnimateActionManager::exists()) {
        node = AnimateActionManager::instance()->createAniNode<AnimateNode>(layout);
    }
    if (node == nullptr) {
        engine::EngineLog::log("TopUILayer: no layout %s, a bare node covers", layout);
        node = AnimateNode::create();
    }
    addChild(node, zOrder, tag);
    node->setAnimateAutoRemove(false);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    node->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    return node;
}

void TopUILayer::runOpening(AnimateNode* node, const char* timeline, void (TopUILayer::*atEnd)(),
                            float clearAfter) {
    const float length = node->isAnimateSeqExist(timeline) ? node->getRunTimeByName(timeline) : 0.0f;
    if (length > 0.0f) {
        node->runAnimate(timeline, 0.0f);
        runAction(engine::Sequence::create({engine::DelayTime::create(length),
                                            engine::CallFunc::create([this, atEnd] { (this->*atEnd)(); })}));
    }
    runAction(engine::Sequence::create({engine::DelayTime::create(clearAfter),
                                        engine::CallFunc::create([this] { clearSceneReplace(false); })}));
    if (length <= 0.0f) {
        // Nothing covers the screen for a while: the request goes now.
        (this->*atEnd)();
    }
}

void TopUILayer::runClosing(AnimateNode* node, const char* timeline) {
    if (!node->isAnimateSeqExist(timeline)) {
        // A bare node would stay, and its tag would block every later start.
        node->removeFromParentAndCleanup(true);
        return;
    }
    node->runAnimate(timeline, 0.0f);
    node->setAnimateAutoRemove(true);
}

void TopUILayer::startSceneReplace(int stageId) {
    _stageId = stageId;
    if (getChildByTag(kCoverTag) != nullptr) {
        return;
    }
    AnimateNode* cover = addTransitionNode("UI_mask_interlude", kCoverTag, 0);
    runOpening(cover, "come", &TopUILayer::startAniEnd, kClearAfter);
}

void TopUILayer::startAniEnd() {
    NetErrorManager::instance()->sendMsg(MessageInfo::Req_Into_Map);
    sendRecord(rob::reqIntoMap(static_cast<uint32_t>(_stageId), rob::deviceSeconds()));
}

void TopUILayer::startPvpSceneReplace(uint64_t opponentId, int arenaKind) {
    _targetId = opponentId;
    _arenaKind = arenaKind;
    if (getChildByTag(kCoverTag) != nullptr) {
        return;  // touches stay as the running transition left them
    }
    setEventLockMode(EVENT_LOCK_ALL);
    AnimateNode* cover = addTransitionNode("UI_mask_interlude", kCoverTag, 0);
    runOpening(cover, "come", &TopUILayer::startPvpAniEnd, kClearAfter);
}

void TopUILayer::startPvpAniEnd() {
    sendRecord(rob::reqPvpBattle(_targetId, _arenaKind, rob::deviceSeconds()));
    setEventLockMode(EVENT_LOCK_NORMAL);
    gamedata::instance()->setPassPanelName("PvpMatchList");
    NetErrorManager::instance()->sendMsg(MessageInfo::st_Req_Pvp_Battle);
}

void TopUILayer::startRobSecneReplace(uint64_t tarCharId, uint8_t fightAgain, uint8_t goldFight) {
    _targetId = tarCharId;
    _robAgain = fightAgain != 0;
    _robGold = goldFight != 0;
    _robGoldAddCheck = true;
    _robAniEnd = false;
    _robAniWaiting = false;
    _robAniCleared = false;
    if (getChildByTag(kCoverTag) != nullptr) {
        return;
    }
    setEventLockMode(EVENT_LOCK_ALL);
    AnimateNode* cover = addTransitionNode("UI_mask_interlude", kCoverTag, kCoverTag);
    if (!_robAgain && _robGold) {
        // The attempt is bought with gold first; the battle waits for the server.
        sendRecord(rob::addBattleNum(true));
        _robGoldAddCheck = false;
    }
    runOpening(cover, "come", &TopUILayer::startRobAniEnd, kClearAfter);
}

void TopUILayer::startRobAniEnd() {
    _robAniEnd = true;
    _robAniWaiting = false;
    if (_robAgain) {
        sendRecord(rob::robCityContinue(_targetId, _robGold));
        NetErrorManager::instance()->sendMsg(MessageInfo::Rob_City_Continue);
    } else if (_robGoldAddCheck) {
        sendRecord(rob::reqRobCityBattle(_targetId, rob::deviceSeconds()));
        NetErrorManager::instance()->sendMsg(MessageInfo::st_Req_Rob_City_Battle);
    } else {
        _robAniWaiting = true;
        return;
    }
    setEventLockMode(EVENT_LOCK_NORMAL);
    gamedata::instance()->setPassPanelName("RobInfoLayer");
}

void TopUILayer::finishSceneReplace(int value) {
    stopAllActions();
    GuiManager::instance()->switchToScene("gameMapScene");
    mainscreen::mainServices().enterBattleScene(value);
    if (auto* cover = dynamic_cast<AnimateNode*>(getChildByTag(kCoverTag))) {
        stopAllActions();
        runClosing(cover, "away");
    }
    if (ZovGuiManager::registry()->getPanel("RobFightEnd") != nullptr) {
        ZovGuiManager::registry()->popPanel("RobFightEnd");
    }
}

void TopUILayer::clearSceneReplace(bool) {
    engine::EngineLog::log("clearSceneReplace");
    _redBattleAni = false;
    _robAniCleared = true;
    setEventLockMode(EVENT_LOCK_NORMAL);
    for (int tag : {kCoverTag, kCloudTag}) {
        if (engine::Node* node = getChildByTag(tag)) {
            node->removeFromParentAndCleanup(true);
        }
    }
}

void TopUILayer::enterRedBattleScene() {
    if (getChildByTag(kCloudTag) != nullptr) {
        return;
    }
    setEventLockMode(EVENT_LOCK_ALL);
    AnimateNode* cloud = addTransitionNode("UI_chibi_cloud", kCloudTag, kCloudTag);
    _redBattleAni = true;
    runOpening(cloud, "in", &TopUILayer::startEnterRedBattle, kRedClearAfter);
}

void TopUILayer::startEnterRedBattle() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    if (getRedBattleData()->getInitData()) {
        finishRedBattleAni();
        return;
    }
    battle::ChibiMapData request;
    request.set_flag(true);
    CmdHandler::instance()->send_protomsg(request);
}

void TopUILayer::finishRedBattleAni() {
    _redBattleAni = false;
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        frame->switchToRedBattle();
    }
    auto* cloud = dynamic_cast<AnimateNode*>(getChildByTag(kCloudTag));
    if (cloud == nullptr) {
        engine::EngineLog::log("finishRedBattleAni fail");
        return;
    }
    stopAllActions();
    runClosing(cloud, "n_list");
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
