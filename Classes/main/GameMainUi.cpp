/*
 * Runs the frame around the feature panels: it owns the panel host, draws the bottom tabs and
 * backgrounds and decides whether the host fills the screen or sits between the bars. A press goes
 * through buttonCallback, which lights the tab, drops cached panels, checks the locks and then
 * switches the host. On entry refreshView must make the host before the return from a battle picks
 * a panel, because switches without a host do nothing. Changes of place, bars or lit tab raise one
 * counter, by which a leaving panel can tell whether the mode it asked for is still its own. The
 * stores are followed only between onEnter and onExit.
 */
#include "GameMainUi.h"

#include <algorithm>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardScreens.h"
#include "CardTeamManager.h"
#include "CmdHandler.h"
#include "DeviceServices.h"
#include "FeatureScreens.h"
#include "GDController.h"
#include "GameInfo.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "HandBookData.h"
#include "ItemScreens.h"
#include "LuaHandleMsg.h"
#include "MailManager.h"
#include "MainServices.h"
#include "MonsterCardManager.h"
#include "NewEquipManager.h"
#include "PanelCacheData.h"
#include "PanelMultiplex.h"
#include "PublisherServices.h"
#include "RobData.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TopUILayerBase.h"
#include "UnitFightData.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "message.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "sounddata.pb.h"
#include "union.pb.h"

namespace {

// The tabs: the unlock test (0: none; tab 5 also opens with function 24), the
// locked frame and the frame's stem ("_0" normal, "_1" selected).
struct Tab {
    int function;
    const char* locked;
    const char* stem;
};
// Indexed by button tag minus one. The third row has function 0 and so counts as open, which keeps
// its null locked frame from being turned into a std::string, and that would be undefined.
constexpr Tab kTabs[GameMainUi::kTabCount] = {
    {UNLOCK_CITY_TAB, "index_yingxiong_2.png", "index_yingxiong"},
    {UNLOCK_TEAM_TAB, "index_pvp_2.png", "index_pvp"},
    {0, nullptr, "index_fuben"},
    {UNLOCK_CAMPAIGN_TAB, "index_zhengzhan_2.png", "index_zhengzhan"},
    {UNLOCK_DAILY_MISSION, "index_haoyou_2.png", "index_haoyou"},
    {UNLOCK_RECRUIT, "index_shangdian_2.png", "index_shangcheng"},
};

// The labels of the navigation event log, by tag.
const char* tabLabel(int tag) {
    // Tags without a label give an empty string, so their log line still goes out and simply ends
    // after the last comma.
    switch (tag) {
        case 1:
            return "首页";
        case 2:
            return "阵容";
        case 3:
            return "副本";
        case 4:
            return "征战";
        case 5:
            return "背包";
        case 6:
            return "商店";
        case 10:
            return "公告";
        case 11:
            return "个人信息面板";
        default:
            return "";
    }
}

// The hero panel's button that opens its star material view.
constexpr int kStarMaterialButton = 51;
constexpr int kSoundRowMainMusic = 2;
constexpr int kQuitCrcMismatch = 8;
// The update service's CRC fetch states (Zov::CrcDownloadStates).
constexpr int kCrcFetching = 1;
// onPrepareGameData waits only while the state is fetching and compares only when it is fetched;
// any other state ends the check without a verdict.
constexpr int kCrcFetched = 4;

SceneMainCharacter* player() {
    return SceneMainCharacter::instance();
}
bool unlocked(int function) {
    return player()->funIsUnlock(static_cast<UnLockFunType>(function));
}
bool unlockedWithNotice(int function) {
    return player()->funUnlockWithNotice(static_cast<UnLockFunType>(function));
}

// The open panel of that name when it is of that class.
Panel* openPanel(const std::string& name) {
    // The name serves both as registry key and as class name. A panel registered under it with
    // another class answers null, because callers hand the result to calls made for that one
    // class. Nothing is created here.
    Panel* panel = ZovGuiManager::registry()->getPanel(name);
    return panel != nullptr && panel->getTypeName() == name ? panel : nullptr;
}

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// Centres a pop-up on its parent-to-be.
void centreOn(engine::Node* popup, const engine::Node* on) {
    // Half the difference of the sizes: a pop-up 400 wide on a parent 640 wide gets x = 120, and
    // one larger than its parent gets a negative place. The sizes are read now, so a later resize
    // does not centre it again.
    const engine::Size outer = on->getContentSize();
    const engine::Size inner = popup->getContentSize();
    popup->setPosition((outer.width - inner.width) / 2.0f, (outer.height - inner.height) / 2.0f);
}

// An edge of the frame; without its picture a bare sprite keeps the place.
engine::Sprite* edgeSprite() {
    engine::Sprite* edge = engine::Sprite::create();
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->spriteFrameByName("bj_down.png")) {
        edge->setDisplayFrame(frame);
    }
    return edge;
}

// Ask this before reading an entry with `at`, which throws when the key is absent.
bool hasKey(const PanelHisData& entry, const char* key) {
    return entry.data.count(Zov::VarType(key)) != 0;
}

// What a bottom button's press leaves behind: the panels kept for a quick
// reopen, the pass data and whatever the top layer shows.
void dropCachedPanels() {
    // The pass data goes too, so pressing a bottom button gives up the panel a return from battle
    // would have opened.
    ZovGuiManager::registry()->purgeCaches();
    PanelCacheData::instance()->clearPanelCacheData();
    gamedata::instance()->resetPassData();
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->removeAllChildrenWithCleanup(true);
    }
}

// The button the guide made pulse stops once pressed.
void stopButtonAnimation(int tag) {
    // The state is the tag of the button being pointed at, and -1 means none. The test for a
    // positive state keeps untagged or unset values from matching. The hand itself is not hidden
    // here: updateGuideButtonAnimate does that when it next reads -1.
    GDController* facade = GDController::instance();
    const int animate = facade->getButtonAnimateState();
    if (animate > 0 && animate == tag) {
        facade->setButtonAnimateState(-1);
    }
}

}  // namespace

// The strings are the names used in the layout and must match it exactly, which is why some differ
// from their fields. teamSprite0 to teamSprite5 follow the order of kTabs, since one index serves
// both.
GameMainUi::GameMainUi()
    : _members{"GameMainUi.cpp",
               {
                   ZOV_MEMBER("teamSprite0", _teamSprite[0]),
                   ZOV_MEMBER("teamSprite1", _teamSprite[1]),
                   ZOV_MEMBER("teamSprite2", _teamSprite[2]),
                   ZOV_MEMBER("teamSprite3", _teamSprite[3]),
                   ZOV_MEMBER("teamSprite4", _teamSprite[4]),
                   ZOV_MEMBER("teamSprite5", _teamSprite[5]),
                   ZOV_MEMBER("nameLabel", _nameLabel),
                   ZOV_MEMBER("levelBmLabel", _levelBmLabel),
                   ZOV_MEMBER("jinBiBmFont", _jinBiBmFont),
                   ZOV_MEMBER("baoShiBmFont", _baoShiBmFont),
                   ZOV_MEMBER("expBMFont", _expBMFont),
                   ZOV_MEMBER("expSprite", _expSprite),
                   ZOV_MEMBER("tiliBMFont", _tiliBMFont),
                   ZOV_MEMBER("tiliSprite", _tiliSprite),
                   ZOV_MEMBER("gongxunBMFont", _gongxunBMFont),
                   ZOV_MEMBER("fightpoint", _fightpoint),
                   ZOV_MEMBER("colorBkg", _colorBkg),
                   ZOV_MEMBER("topBkgSprite", _topBkgSprite),
                   ZOV_MEMBER("downBkgSprite", _downBkgSprite),
                   ZOV_MEMBER("gonggaoLabel", _gonggaoLabel),
                   ZOV_MEMBER("memBtn", _memBtn),
                   ZOV_MEMBER("_cd_time_text_", _cdTimeText),
                   ZOV_MEMBER("_max_", _max),
                   ZOV_MEMBER("_plus_", _plus),
                   ZOV_MEMBER("hasNewMail", _hasNewMail),
                   ZOV_MEMBER("_normLayer", _normLayer),
                   ZOV_MEMBER("_cityLayer", _cityLayer),
                   ZOV_MEMBER("_topUiLayer", _topUiLayer),
                   ZOV_MEMBER("m_pVipTagSp", _vipTagSp),
                   ZOV_MEMBER("m_pSVipTagSp", _sVipTagSp),
                   ZOV_MEMBER("vipNum", _vipNum),
                   ZOV_MEMBER("hasFinishTask", _hasFinishTask),
                   ZOV_MEMBER("m_pGachaSp", _gachaSp),
                   ZOV_MEMBER("hasFinishZhengZhan", _hasFinishZhengZhan),
                   ZOV_MEMBER("fubenNew", _fubenNew),
                   ZOV_MEMBER("zhengzhanNew", _zhengzhanNew),
               }} {}

// These nodes are held outside the layout binding, so each needs its own release here.
GameMainUi::~GameMainUi() {
    ui::releaseRetained(_host);
    ui::releaseRetained(_guideHand);
    ui::releaseRetained(_taskPoint);
    ui::releaseRetained(_gachaPoint);
    ui::releaseRetained(_zhengZhanPoint);
}

// Names the binding does not know, and members meant for another target, go on to the base class.
bool GameMainUi::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// The three purchase handlers take only the sender, so a lambda drops the event argument for them.
// A selector not listed here is left to the base class.
engine::ControlHandler GameMainUi::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "buttonCallback") {
            return engine::controlHandler(this, &GameMainUi::buttonCallback);
        }
        if (selectorName == "clickMail") {
            return engine::controlHandler(this, &GameMainUi::clickMail);
        }
        if (selectorName == "clickBuyStrength") {
            return [this](engine::Ref* sender, unsigned) { clickBuyStrength(sender); };
        }
        if (selectorName == "clickBuyGem") {
            return [this](engine::Ref* sender, unsigned) { clickBuyGem(sender); };
        }
        if (selectorName == "clickAddMoney") {
            return [this](engine::Ref* sender, unsigned) { clickAddMoney(sender); };
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// A missing frame shows its name as a toast and leaves the sprite's former picture in place; a
// null sprite is skipped silently, so a layout may lack it.
void GameMainUi::showFrame(engine::Sprite* sprite, const std::string& frame) {
    if (sprite == nullptr) {
        return;
    }
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    if (found == nullptr) {
        notifymanager::instance()->showmsg(frame.c_str(), notifymanager::Notify4, 0.0f);
        return;
    }
    sprite->setDisplayFrame(found);
}

// --- creation and entry --------------------------------------------------------

void GameMainUi::onCreate() {
    CCBIPanel::onCreate();
    const engine::Size size = getContentSize();
    // Both edge pictures lie outside the frame's own rectangle. This one is anchored at its top
    // middle on y = 0 and hangs downwards; the other is flipped, anchored at its bottom middle on
    // the frame's height and rises above it.
    engine::Sprite* below = edgeSprite();
    below->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    below->setPosition(size.width / 2.0f, 0.0f);
    addChild(below, kEdgeZOrder);
    engine::Sprite* above = edgeSprite();
    above->setFlipY(true);
    above->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    above->setPosition(size.width / 2.0f, size.height);
    addChild(above, kEdgeZOrder);
    setShown(_vipTagSp, false);
    setShown(_sVipTagSp, false);
    // The recruit state request.
    msg::RecruitData recruit;
    recruit.set_lefttime(0);
    recruit.set_recruittoken(0);
    recruit.set_goldnum(0);
    CmdHandler::instance()->send_protomsg(recruit);
}

void GameMainUi::refreshView() {
    // Tags count from 1 and the lit tab from 0, hence the subtraction.
    buttonStateWithInx(kFirstTab - 1);
    reloadPlayerInfo();
    // The host is made once and kept over later refreshes, so the panel it shows and its history
    // survive them. If creation fails, the next refresh tries again.
    if (_host == nullptr) {
        PanelMultiplex* host = PanelMultiplex::create(2, 8, engine::Size(kDesignWidth, kDesignHeight),
                                                      std::vector<std::string>{kFirstPanel});
        if (host != nullptr) {
            host->setTag(kHostTag);
            // Holding the host comes before adding it, so the frame has its own reference besides
            // the parent's.
            setMainPanel(host);
            addChild(host);
            host->setPosition(engine::Vec2(0.0f, kNormalY));
        }
    }
    reloadUIBkg();
    updateTaskRedTipState();
    updateZhengZhanRedTipState();
    updateNewSpriteState();
}

void GameMainUi::onEnter() {
    CCBIPanel::onEnter();
    showTopAndBottom(true, true);
    mainscreen::deviceServices().playBackgroundMusic(tbx::sounddata(kSoundRowMainMusic).filename(), true);
    // This makes the host. It has to run before SwithFromGameScene below, whose switches would
    // otherwise be dropped without a trace.
    refreshView();
    // Removed first so that a re-entry starts the one-second tick afresh instead of meeting one
    // still scheduled.
    unschedule("scheduleCDTime");
    schedule(
        "scheduleCDTime", [this](float dt) { scheduleCDTime(dt); }, 1.0f);
    setShown(_memBtn, false);
    initLoginRewardPanel();
    UnitFightData* unitFight = getUnitFightData();
    if (unitFight->getShowFinish()) {
        mainscreen::featureScreens().showUnitFightFinishLayer(unitFight->getFinishInfo());
    }
    addOpenShopPanel();
    // Overrides the first tab and panel set by refreshView with the place the player left for
    // battle, or with the city when there is none.
    SwithFromGameScene();
    LuaHandleMsg::executeLuaScript(13);
    scheduleOnce(
        "showNotice", [this](float dt) { showNotice(dt); }, 1.0f);
    // The count turns to 1 after the first check, so later entries of the frame skip it for as
    // long as the count stays.
    if (player()->getLoadCount() == 0) {
        player()->checkZeroInfo();
        player()->setLoadCount(1);
    }
    mainscreen::deviceServices().clearSoundGroup("battle");
    mainscreen::deviceServices().clearSoundGroup("guide");
    updateGuideButtonAnimate();
    schedule(
        "onPrepareGameData", [this](float dt) { onPrepareGameData(dt); }, 1.0f);
    mainscreen::deviceServices().startDownloadCrcThread();

    // The top bar redraws after the other panels that follow these stores.
    constexpr int kAfterOthers = 1;
    // The lambdas below hold a bare `this`. That holds good only because onExit clears the
    // connections, so a new connection belongs in the same list.
    auto reload = [this] { reloadPlayerInfo(); };
    _connections.push_back(SceneMainCharacter::signals().recruitChanged.connect(reload));
    _connections.push_back(SceneMainCharacter::signals().goldChanged.connect(reload));
    _connections.push_back(CardTeamManager::signals().changed.connect(kAfterOthers, reload));
    _connections.push_back(MonsterCardManager::signals().cardUpdated.connect(
        kAfterOthers, [this](uint64_t) { reloadPlayerInfo(); }));
    _connections.push_back(HandBookData::signals().exchangeChanged.connect(kAfterOthers, reload));
    _connections.push_back(NewEquipManager::signals().fightPointChanged.connect(reload));
    _connections.push_back(TaskManager::signals().tasksChanged.connect([this] { updateTaskRedTipState(); }));
    _connections.push_back(
        TaskManager::signals().dailyColdChanged.connect([this](int) { updateTaskRedTipState(); }));
    _connections.push_back(
        TaskManager::signals().missionClaimed.connect([this] { updateTaskRedTipState(); }));
    _connections.push_back(
        GamePassInfo::signals().progressChanged.connect([this] { updateNewSpriteState(); }));
    _connections.push_back(gamedata::funEffectChanged().connect([this](int) { updateNewSpriteState(); }));
    _connections.push_back(
        gamedata::zhengZhanRedPointChanged().connect([this] { updateZhengZhanRedTipState(); }));
    // -1 matches no tab: each one is drawn again as locked or normal, because new player data may
    // open a function, and none stays lit.
    _connections.push_back(SceneMainCharacter::signals().mainDataChanged.connect([this] {
        reloadPlayerInfo();
        buttonStateWithInx(-1);
        updateNewSpriteState();
    }));
    _connections.push_back(
        MailManager::signals().mailChanged.connect([this](uint32_t) { updateHasNewMail(); }));
    // Mails stored before the frame came on screen show at once.
    updateHasNewMail();
}

void GameMainUi::onExit() {
    // Dropped before anything else, so no store can call into a frame that is leaving. It also
    // keeps the next onEnter from connecting the same handlers twice.
    _connections.clear();
    CCBIPanel::onExit();
    unschedule("scheduleCDTime");
}

// A gain index of 0 means there is no reward to show. A panel that already has a parent is left
// alone, since a node can be added to only one parent.
void GameMainUi::initLoginRewardPanel() {
    if (gamedata::instance()->getGainIndex() == 0) {
        return;
    }
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    Panel* reward = ZovGuiManager::registry()->createPanel("LoginRewardPanel", false);
    if (top == nullptr || reward == nullptr || reward->getParent() != nullptr) {
        return;
    }
    centreOn(reward, top);
    top->addChild(reward);
}

void GameMainUi::addOpenShopPanel() {
    if (gamedata::instance()->getOpenShopEntrance()) {
        GuiManager::instance()->addOpenShopPanel();
    }
}

// The button state is the tag of a child of the bottom layer, and -1 hides the hand. The hand is
// made on first need and kept; when no child has the tag it is shown at its former place.
void GameMainUi::updateGuideButtonAnimate() {
    const int state = GDController::instance()->getButtonAnimateState();
    if (state == -1) {
        setShown(_guideHand, false);
        return;
    }
    if (_guideHand == nullptr) {
        AnimateNode* hand = AnimateActionManager::exists()
                                ? AnimateActionManager::instance()->createAniNode<AnimateNode>("UI_clickhere")
                                : nullptr;
        // The plain node stands in when the animation cannot be made, so _guideHand is set from
        // here on and the calls below need no further test.
        if (hand == nullptr) {
            hand = AnimateNode::create();
        }
        ui::setRetained(_guideHand, static_cast<engine::Node*>(hand));
        addChild(_guideHand, 2);
    }
    _guideHand->setVisible(true);
    if (_topUiLayer != nullptr) {
        if (engine::Node* button = _topUiLayer->getChildByTag(state)) {
            // The hand is a child of the frame, yet the position is taken over unconverted from
            // the bottom layer. It therefore relies on that layer's origin lying on the frame's;
            // moving or scaling the layer would put the hand off the button.
            _guideHand->setPosition(button->getPosition());
        }
    }
}

// --- the feature host ------------------------------------------------------------

void GameMainUi::setMainPanel(PanelMultiplex* host) {
    // Changes only which host the frame holds. Adding it as a child and placing it stay with the
    // caller, as refreshView does.
    ui::setRetained(_host, host);
}

void GameMainUi::cleanHistory() {
    if (_host != nullptr) {
        _host->cleanHistory();
    }
}

std::string GameMainUi::getCurGameMainUiPanel() const {
    return _host != nullptr ? _host->getCurrentPanel() : std::string();
}

void GameMainUi::hostSwitch(const std::string& name) {
    // Neither the host's place nor the bars change here, so a caller that needs a certain mode
    // sets it separately. Without a host the request is dropped.
    if (_host != nullptr) {
        _host->switchToPanel(name, 1);
    }
}

void GameMainUi::placeHost(float y) {
    // y = 0 is the whole screen and kNormalY the place between the bars. The counter goes up even
    // when the host already stood there: a new request takes over from an older declaration either
    // way.
    if (_host != nullptr) {
        _host->setPosition(engine::Vec2(0.0f, y));
        ++_modeChanges;
    }
}

// --- layout and mode --------------------------------------------------------------

void GameMainUi::showTopAndBottom(bool top, bool bottom) {
    // The counter goes up without comparing old and new, for the same reason as in placeHost.
    setShown(_normLayer, top);
    setShown(_topUiLayer, bottom);
    ++_modeChanges;
}

// The two directions are not mirror images: going full moves the host and leaves the bars as they
// are, while going back moves the host and shows both bars.
void GameMainUi::switchToWholeScreen(bool full) {
    if (_host == nullptr) {
        return;
    }
    if (full) {
        placeHost(0.0f);
        return;
    }
    placeHost(kNormalY);
    showTopAndBottom(true, true);
}

void GameMainUi::setCityMode(bool city) {
    // Set before reloadUIBkg, which picks its pictures from the flag. In the city the host goes to
    // z -1, behind the frame's layers, so the bars lie over the picture; elsewhere it goes to 2,
    // above the bottom layer's 1. The bottom layer is shown in both cases.
    _cityMode = city;
    reloadUIBkg();
    if (city) {
        setMainPanelZorder(-1);
        setShown(_topUiLayer, true);
    } else {
        setMainPanelZorder(2);
        setShown(_topUiLayer, true);
        if (_topUiLayer != nullptr) {
            _topUiLayer->setZOrder(1);
        }
    }
}

void GameMainUi::reloadUIBkg() {
    setShown(_colorBkg, !_cityMode);
    showFrame(_topBkgSprite, _cityMode ? "index_new_di.png" : "index_up.png");
    showFrame(_downBkgSprite, _cityMode ? "index_new_down.png" : "index_down.png");
}

void GameMainUi::setMainPanelZorder(int z) {
    if (_host != nullptr) {
        _host->setZOrder(z);
    }
}

// --- navigation ---------------------------------------------------------------------

void GameMainUi::showLockedTip(int function) {
    // A function with neither a level nor a stage condition has nothing to tell, so no tip
    // appears. One of the two is enough, and the other is then passed on as 0.
    const auto id = static_cast<UnLockFunType>(function);
    const uint32_t level = player()->getUnlockLevel(id);
    const uint32_t stage = player()->getUnlockPass(id);
    if (level != 0 || stage != 0) {
        GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
    }
}

// Only the top-up panel is tested for a lock here; for other names the caller has to ask first. A
// full switch does not touch the bars, so hidden ones stay hidden. The place is set before the
// switch, so that a mode the incoming panel asks for during it has the last word.
void GameMainUi::mainUISwitchToWithName(const std::string& name, bool full) {
    if (name == "Recharge" && !unlocked(UNLOCK_CITY_TAB)) {
        showLockedTip(UNLOCK_CITY_TAB);
        return;
    }
    if (full) {
        placeHost(0.0f);
    } else {
        showTopAndBottom(true, true);
        placeHost(kNormalY);
    }
    hostSwitch(name);
}

bool GameMainUi::goBack() {
    if (_host == nullptr) {
        return false;
    }
    // The host returns to its normal place even when there is nothing to go back to and the answer
    // is false. The bars are not touched.
    placeHost(kNormalY);
    return _host->goBack();
}

// This opener and those after it down to openMonBag change the panel alone and keep the current
// place, bars and lit tab.
void GameMainUi::organizeTeams() {
    hostSwitch("OrgTeams");
}
void GameMainUi::deveMonPanel() {
    hostSwitch("MonDeveStartPanel");
}
void GameMainUi::deveMonMainPanel() {
    hostSwitch("MonDeveMainPanel");
}
void GameMainUi::deveAniPanel() {
    hostSwitch("MonDeveAniPanel");
}
void GameMainUi::evoStartPanel() {
    hostSwitch("MonEvoStartPanel");
}
void GameMainUi::evoMainPanel() {
    hostSwitch("MonEvoMainPanel");
}
void GameMainUi::evoSelectPanel() {
    hostSwitch("MonEvoMaterialSelectPanel");
}
void GameMainUi::evoAniPanel() {
    hostSwitch("MonEvoAniPanel");
}
void GameMainUi::openMonBag() {
    hostSwitch("MonsterBag");
}

void GameMainUi::switchToPVE2() {
    if (_host == nullptr) {
        return;
    }
    // Cleared before the switch, so that going back from the list cannot lead to the panels
    // visited earlier.
    _host->cleanHistory();
    hostSwitch("PVEList2");
}

void GameMainUi::editTeams(int team, int slot) {
    if (_host == nullptr) {
        return;
    }
    // The switch comes first and the panel is then looked up by name, so the team and slot go to
    // the registered panel.
    hostSwitch("ChangeHero");
    mainscreen::cardScreens().changeHeroSetTeamDataWithIdx(
        ZovGuiManager::registry()->getOrCreatePanel("ChangeHero"), team, slot);
}

// A locked city is passed over silently, unlike in the openers below, which show the tip. The
// tab's press has already asked with a notice before it comes here.
void GameMainUi::switchToHero() {
    if (unlocked(UNLOCK_CITY_TAB)) {
        mainUISwitchToWithName("GameCity", true);
    }
}

void GameMainUi::switchToGacha() {
    if (unlocked(UNLOCK_RECRUIT)) {
        hostSwitch("GachaPanel");
    } else {
        showLockedTip(UNLOCK_RECRUIT);
    }
}

void GameMainUi::switchToRob() {
    // The former target is forgotten even when the function turns out to be locked.
    getRobData()->setTarCharId(0);
    if (unlocked(UNLOCK_CITY_ROB)) {
        hostSwitch("RobInfoLayer");
        switchToWholeScreen(true);
    } else {
        showLockedTip(UNLOCK_CITY_ROB);
    }
}

void GameMainUi::switchToPvpMain() {
    if (!unlocked(UNLOCK_ARENA)) {
        showLockedTip(UNLOCK_ARENA);
        return;
    }
    getRobData()->setTarCharId(0);
    // Goes through the registered frame rather than `this`; when none is registered, nothing
    // opens.
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        frame->mainUISwitchToWithName("PvpMain", false);
    }
}

void GameMainUi::switchToUnitFight() {
    if (unlocked(UNLOCK_ARENA)) {
        mainUISwitchToWithName("UnitFightMainLayer", true);
    } else {
        showLockedTip(UNLOCK_ARENA);
    }
}

void GameMainUi::switchToRedBattle() {
    // The map's data is requested before its panel is shown. There is no lock test here, so
    // callers decide whether it may open.
    CmdHandler::instance()->send_protomsg(Union::ReqRedCliffMer());
    hostSwitch("RedCliffMapLayer");
    switchToWholeScreen(true);
}

void GameMainUi::saoDangAction(int stageId, int type) {
    Panel* tips = ZovGuiManager::registry()->getOrCreatePanel("EnterBattleTips");
    if (tips == nullptr) {
        return;
    }
    // Tips that already lie somewhere stay where they are and only get the new stage; they are not
    // centred again.
    if (tips->getParent() == nullptr) {
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->addChild(tips);
            centreOn(tips, top);
        }
    }
    // Only 1 and 3 pass unchanged and everything else becomes 2: type 3 stays 3, while type 0 or 7
    // gives 2.
    const int mode = type == 1 || type == 3 ? type : 2;
    mainscreen::featureScreens().enterBattleTipsSetPassId(tips, stageId, mode);
    tips->refreshView();
}

void GameMainUi::turnToGameScene(int stageId) {
    GuiManager::instance()->startSceneReplace(stageId);
    cleanHistory();
    if (Panel* tips = openPanel("EquipTips")) {
        tips->setVisible(false);
    }
}

// --- the panels' declarations ------------------------------------------------------

GameMainUi::Mode GameMainUi::currentMode() const {
    Mode mode;
    // Any height other than kNormalY counts as whole screen. The exact float comparison holds
    // because placeHost stores that same constant. A missing layer counts as visible, so it reads
    // the same before and after and never causes a restore by itself.
    mode.wholeScreen = _host != nullptr && _host->getPosition().y != kNormalY;
    mode.top = _normLayer == nullptr || _normLayer->isVisible();
    mode.bottom = _topUiLayer == nullptr || _topUiLayer->isVisible();
    mode.litTab = _litTab;
    return mode;
}

void GameMainUi::applyNeeds(Panel& panel, const ui::FrameNeeds& needs) {
    using Screen = ui::FrameNeeds::Screen;
    // A panel without a declaration changes nothing and gets no entry. Raising the counter still
    // makes the stamps of earlier entries out of date, so their restore is skipped.
    if (!needs.declared()) {
        // A new panel in the host: no leaving panel's mode comes back over it.
        if (_host != nullptr && panel.getParent() == _host) {
            ++_modeChanges;
        }
        return;
    }
    // Taken before the changes below, since this is what comes back when the panel leaves.
    const Mode before = currentMode();
    // The order matters: leaving the whole screen also shows both bars, and showBars then adds
    // them for a panel that fills the screen.
    if (needs.screen != Screen::Keep) {
        switchToWholeScreen(needs.screen == Screen::Whole);
    }
    if (needs.showBars) {
        showTopAndBottom(true, true);
    }
    if (needs.litTab != ui::FrameNeeds::kKeepTab) {
        buttonStateWithInx(needs.litTab);
    }
    // Even a panel whose needs were already met takes over the mode.
    ++_modeChanges;
    // A panel has one entry at most. Declaring again drops the old one and puts the new one at the
    // end, which restoreNeeds takes for the newest.
    _keptModes.erase(std::remove_if(_keptModes.begin(), _keptModes.end(),
                                    [&panel](const KeptMode& kept) { return kept.panel == &panel; }),
                     _keptModes.end());
    // The counter's value is the stamp: if it is still the same when the panel leaves, nobody has
    // changed the mode in between. The panel's address serves only for comparison and is not
    // followed.
    _keptModes.push_back(KeptMode{&panel, before, _modeChanges});
}

// Example: A declares over mode M, then B declares over A. If A leaves first, B's entry takes M as
// its `before` and nothing moves on screen. When B leaves with its stamp unchanged, M comes back
// rather than the mode of A, which is gone. A panel without an entry is ignored.
void GameMainUi::restoreNeeds(Panel& panel) {
    const auto found = std::find_if(_keptModes.begin(), _keptModes.end(),
                                    [&panel](const KeptMode& kept) { return kept.panel == &panel; });
    if (found == _keptModes.end()) {
        return;
    }
    const KeptMode kept = *found;
    const bool newest = found + 1 == _keptModes.end();
    // A later declaration took over from this one: when it leaves, what this
    // one replaced is what comes back.
    if (!newest) {
        (found + 1)->before = kept.before;
    }
    _keptModes.erase(found);
    // An older entry, or one whose stamp no longer equals the counter, has lost the mode to a
    // later request. It is forgotten without touching the screen.
    if (!newest || kept.changes != _modeChanges) {
        return;
    }
    // Put back as it was, not asked for anew: the place and the bars alone.
    const Mode now = currentMode();
    // Uses placeHost and not switchToWholeScreen, which would also show both bars and so undo a
    // state in which one was hidden. Parts that already match are left alone.
    if (now.wholeScreen != kept.before.wholeScreen) {
        placeHost(kept.before.wholeScreen ? 0.0f : kNormalY);
    }
    if (now.top != kept.before.top || now.bottom != kept.before.bottom) {
        showTopAndBottom(kept.before.top, kept.before.bottom);
    }
    if (_litTab != kept.before.litTab) {
        buttonStateWithInx(kept.before.litTab);
    }
}

// --- the bottom bar -----------------------------------------------------------------

void GameMainUi::buttonStateWithInx(int selected) {
    // `selected` counts from 0. Anything outside the tabs lights none: the role info button has
    // tag 11, arrives as 10 and is stored as -1, and the tabs are drawn normal or locked.
    _litTab = selected >= 0 && selected < kTabCount ? selected : -1;
    ++_modeChanges;
    for (int i = 0; i < kTabCount; ++i) {
        const Tab& tab = kTabs[i];
        bool open = tab.function == 0 || unlocked(tab.function);
        // The fifth tab leads to two kinds of task, so either function opens it; this replaces the
        // table's single test.
        if (i == 4) {
            open = unlocked(UNLOCK_DAILY_MISSION) || unlocked(UNLOCK_TARGET_TASK);
        }
        // The lock comes before the selection, so a locked tab never shows the lit frame even when
        // it is the one pressed.
        if (!open) {
            showFrame(_teamSprite[i], tab.locked);
            continue;
        }
        // With tab 1 selected, its stem gives "index_pvp_1.png" and the open tabs around it end in
        // "_0.png".
        showFrame(_teamSprite[i], std::string(tab.stem) + (i == selected ? "_1.png" : "_0.png"));
    }
}

void GameMainUi::logUiSwitch(const char* label) {
    // The fields are time, role id, name, level, the fixed word and the label, parted by commas.
    // getTime ends in a space, so one stands before the first comma.
    const std::string line = GameInfo::getTime() + "," + GameInfo::getRoleID() + "," + GameInfo::getName() +
                             "," + std::to_string(GameInfo::getLevel()) + ",UIswitch," + label;
    GameInfo::sendClientEvnetLog(0, line);
    // The line holds the player's name, so it is passed as an argument: a percent sign in the name
    // would otherwise be read as a format.
    engine::EngineLog::log("%s", line.c_str());
}

// A tab's press: the host's history starts afresh on a tab other than the
// current one, unless it is a locked city or recruit tab.
void GameMainUi::enterTab(int tag) {
    // The host is used without a test, so callers check it first, as buttonCallback does. The
    // current tab changes even when a lock refuses the press afterwards.
    if (tag != _currentTab && (tag != 1 || unlocked(UNLOCK_CITY_TAB)) &&
        (tag != 3 || unlocked(UNLOCK_RECRUIT))) {
        _host->cleanHistory();
    }
    _currentTab = tag;
}

void GameMainUi::showRoleInfo() {
    Panel* info = ZovGuiManager::registry()->getOrCreatePanel("RoleInfo");
    // Added to the frame and not to the host, so it lies over the current panel and stays out of
    // the host's history. One that is already open is not added again.
    if (info != nullptr && info->getParent() == nullptr) {
        addChild(info, kRoleInfoZOrder);
    }
}

void GameMainUi::switchToTasks() {
    hostSwitch("TaskPanel");
    switchToWholeScreen(false);
    // Looked up only after the switch, which is what brings the panel up; if it did not, the click
    // is skipped.
    if (Panel* tasks = openPanel("TaskPanel")) {
        mainscreen::featureScreens().taskPanelClick(tasks, 0);
    }
}

void GameMainUi::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    const int tag = node->getTag();
    const uint64_t now = mainscreen::deviceServices().clickClock();
    // A clock that went back never counts as too fast.
    if (now >= _lastClickTime && now - _lastClickTime < kClickInterval) {
        engine::EngineLog::log("亲....点的太快了");
        return;
    }
    engine::EngineLog::log("GameMainUi::buttonCallback");
    // The lit tab changes and the caches are dropped before any lock is asked, so a refused press
    // has these effects too.
    buttonStateWithInx(tag - 1);
    dropCachedPanels();
    // Only accepted presses set the time. One rejected as too fast does not lengthen the wait, so
    // steady tapping still gets through once the interval has passed.
    _lastClickTime = now;
    if (_host == nullptr) {
        engine::EngineLog::log("_funcLayers NULL");
        return;
    }
    if (tag >= 1 && tag <= kTabCount) {
        enterTab(tag);
    }
    // A case that refuses the press returns at once, so it is neither logged nor counted as
    // following the guide, and the pointed-at button stays marked. Cases that break go on to both
    // steps below.
    switch (tag) {
        case 1:
            if (!unlockedWithNotice(UNLOCK_CITY_TAB)) {
                return;
            }
            switchToHero();
            break;
        case 2:
            // The lock is asked first, so checkZeroInfo runs only for an open tab; when it answers
            // true the press ends there.
            if (!unlockedWithNotice(UNLOCK_TEAM_TAB) || player()->checkZeroInfo()) {
                return;
            }
            hostSwitch("MainHeroLayer");
            switchToWholeScreen(false);
            break;
        case 3:
            hostSwitch("CopyFunEnum");
            break;
        case 4:
            if (!unlockedWithNotice(UNLOCK_CAMPAIGN_TAB) || player()->checkZeroInfo()) {
                return;
            }
            CmdHandler::instance()->send_protomsg(newmassive::ReqExpeditionPoint());
            hostSwitch("PVEList2");
            break;
        case 5:
            if (player()->checkZeroInfo()) {
                return;
            }
            showTopAndBottom(true, true);
            // Refused only when both task functions are locked, and the tip then gives the target
            // task's condition.
            if (!unlocked(UNLOCK_DAILY_MISSION) && !unlocked(UNLOCK_TARGET_TASK)) {
                showLockedTip(UNLOCK_TARGET_TASK);
                return;
            }
            switchToTasks();
            break;
        case 6:
            if (player()->checkZeroInfo()) {
                return;
            }
            switchToGacha();
            break;
        case 11:
            if (player()->checkZeroInfo()) {
                return;
            }
            showRoleInfo();
            break;
        case 12:
            hostSwitch("MemTest");
            break;
        default:
            break;
    }
    logUiSwitch(tabLabel(tag));
    stopButtonAnimation(tag);
}

// --- return from a battle -----------------------------------------------------------

void GameMainUi::SwithFromGameScene() {
    gamedata* session = gamedata::instance();
    // Both values are copied before the reset. The reset itself keeps a later entry of the frame
    // from following the same route again.
    const std::string name = session->getPassPanelName();
    // The reset clears the chapter too: the elite route reads it first.
    const int chapter = session->getChapterId();
    session->resetPassData();
    if (name == "MonEvoStartPanel") {
        // The hero layer is opened first, so it comes before the wanted panel in the host and is
        // the step to return to.
        hostSwitch("MainHeroLayer");
        mainUISwitchToWithName(name, false);
    } else if (name == "EquipmentPanel") {
        hostSwitch("MainHeroLayer");
        mainUISwitchToWithName(name, false);
        mainscreen::itemScreens().equipmentShowCombining();
    } else if (name == "PvpMatchList") {
        mainUISwitchToWithName(name, true);
    } else if (name == "MonsterBag" || name == "MonDeveStartPanel" || name == "GachaPanel" ||
               name == "CopyFunEnum" || name == "CardHandbookLayer") {
        mainUISwitchToWithName(name, false);
    } else if (name == "PVEList2") {
        mainUISwitchToWithName(name, false);
        // Index 3 is the campaign tab, whose tag is 4. refreshView had lit the first tab, so it
        // has to be changed here.
        buttonStateWithInx(3);
    } else if (name == "CopyMainFun") {
        setCityMode(false);
        mainUISwitchToWithName(name, true);
    } else if (name == "ElitePassLayer") {
        mainUISwitchToWithName(name, true);
        // The switch may not have brought the panel up, so the chapter is passed on only when it
        // is really open.
        if (openPanel(name) != nullptr) {
            mainscreen::featureScreens().elitePassUpdateLayer(chapter);
        }
    } else if (name == "EquipPromotePart") {
        mainUISwitchToWithName(name, false);
        if (Panel* promote = openPanel(name)) {
            mainscreen::itemScreens().equipPromoteSetDaoJuId(promote, session->getDaoJuId());
            mainscreen::itemScreens().equipPromoteSetThisId(promote, session->getThisId());
            promote->refreshView();
        }
        // Cleared once handed over, and also when the panel did not open, so the ids cannot turn
        // up again on a later return.
        session->setDaoJuId(0);
        session->setThisId(0);
        session->setBack2Equip(1);
    } else if (name == "NewEquipMainPanel") {
        mainUISwitchToWithName(name, false);
        if (Panel* equip = openPanel(name)) {
            mainscreen::itemScreens().newEquipMainBackFromBattle(equip);
        }
    } else if (name == "RobInfoLayer") {
        // Asks for the unlock once more: with a locked function the player sees the tip, and the
        // host keeps its first panel.
        switchToRob();
    } else if (name == "RedCliffMapLayer") {
        switchToRedBattle();
    } else if (name == "MainHeroLayer" || name == "SoloBattleLayer" || name == "Recharge") {
        // The top-up route does not ask for function 13.
        hostSwitch(name);
        switchToWholeScreen(false);
    } else if (name == "NewEquipRefinePanel") {
        mainUISwitchToWithName(name, false);
        if (Panel* refine = openPanel(name)) {
            mainscreen::itemScreens().newEquipRefineShowRefineCard(refine);
        }
    } else if (name == "UnitFightMainLayer") {
        switchToUnitFight();
    } else if (!PanelCacheData::instance()->getPanelCacheData().empty()) {
        cachePanelsShow();
    } else if (_host != nullptr) {
        if (unlocked(UNLOCK_CITY_TAB)) {
            mainUISwitchToWithName("GameCity", true);
        } else {
            setCityMode(false);
            mainUISwitchToWithName("MainHeroLayer", false);
        }
    }
}

void GameMainUi::cachePanelsShow() {
    PanelCacheData* cache = PanelCacheData::instance();
    // A copy, so panels that change the cache while they open do not disturb the loop or the
    // entries read below.
    const std::vector<PanelHisData> history = cache->getPanelCacheData();
    if (history.empty()) {
        return;
    }
    if (_host != nullptr) {
        // All but the last entry go into the history: with three, 0 and 1 are added and the last
        // is left out. The sum on the left avoids subtracting from an unsigned size.
        for (size_t i = 0; i + 1 < history.size(); ++i) {
            _host->addPanelToHisList(history[i].panelName, 1);
        }
    }
    const PanelHisData top = cache->getTopPanelStack();
    // Two panels know how to take their state back from the cache. With another name on top, only
    // the history above is filled.
    if (top.panelName == "HeroInfoPanel") {
        mainUISwitchToWithName(top.panelName, false);
        Panel* hero = openPanel(top.panelName);
        if (hero == nullptr) {
            return;
        }
        // `at` throws on an absent key, so each use is guarded by hasKey just before it.
        const auto value = [&top](const char* key) { return top.data.at(Zov::VarType(key)); };
        if (hasKey(top, "panelSwitch") && static_cast<int>(value("panelSwitch")) == kStarMaterialButton) {
            // Without a card the screen keeps what it shows: card 0 is no card.
            const uint64_t card =
                hasKey(top, "cardId") ? static_cast<unsigned long long>(value("cardId")) : 0;
            mainscreen::cardScreens().heroInfoShowCardOnTab(hero, card, kStarMaterialButton);
            Panel* material = openPanel("MonEvoMaterialGetPanel");
            // An open material panel is reused with a new item. A fresh one becomes a child of the
            // hero panel, not of the host, so it leaves together with that panel.
            if (material == nullptr) {
                material = ZovGuiManager::registry()->createPanel("MonEvoMaterialGetPanel", false);
                if (material == nullptr) {
                    return;
                }
                centreOn(material, hero);
                if (material->getParent() == nullptr) {
                    hero->addChild(material);
                }
            }
            // Without a stored material the item id is -1.
            mainscreen::cardScreens().monEvoMaterialShowItem(
                material, hasKey(top, "starMaterialId") ? static_cast<int>(value("starMaterialId")) : -1);
        } else if (hasKey(top, "cardId") && hasKey(top, "equipPos")) {
            mainscreen::cardScreens().heroInfoLoadEquipFromCache(
                hero, static_cast<int>(value("equipPos")), static_cast<unsigned long long>(value("cardId")));
        }
    } else if (top.panelName == "CardExchangeLayer") {
        mainUISwitchToWithName(top.panelName, false);
        Panel* exchange = ZovGuiManager::registry()->getPanel(top.panelName);
        if (exchange != nullptr && hasKey(top, "nHandbookId")) {
            mainscreen::cardScreens().cardExchangeUpdateBaseInfo(
                exchange, static_cast<int>(top.data.at(Zov::VarType("nHandbookId"))));
        }
    }
}

// --- timers -----------------------------------------------------------------------------

void GameMainUi::onPrepareGameData(float /*dt*/) {
    // Called each second, this only waits while the fetch is running. Any other state stops both
    // the thread and the tick, so the comparison below happens at most once per entry.
    const int state = mainscreen::deviceServices().crcDownloadState();
    if (state == kCrcFetching) {
        return;
    }
    mainscreen::deviceServices().stopDownloadCrcThread();
    unschedule("onPrepareGameData");
    if (state != kCrcFetched) {
        return;
    }
    const std::string local = mainscreen::deviceServices().zovCrc();
    const std::string server = mainscreen::deviceServices().downLoadCrc();
    const std::string kicked = mainscreen::deviceServices().kickUserCrc();
    engine::EngineLog::log("zov Crc:%s DownCrc:%s", local.c_str(), server.c_str());
    // The order decides: no local CRC skips the check, then a server answer of "1" turns it off,
    // then a server value that already caused a kick is let through. Only then does a difference
    // count. With local "a", server "b" and nothing stored, the player is sent out; with "b"
    // stored, the next check passes.
    if (local.empty()) {
        engine::EngineLog::log("第一次进 不进行校验");
    } else if (server == "1") {
        engine::EngineLog::log("不进行校验");
    } else if (server == kicked) {
        engine::EngineLog::log("CRC ALREADE KICK ONCE");
    } else if (local != server) {
        // Stored before the connection is closed, so the same server value does not end the
        // session a second time.
        mainscreen::deviceServices().setKickUserCrc(server);
        CmdHandler::instance()->exitConnect();
        mainscreen::mainServices().showQuitGameLayer(kQuitCrcMismatch);
        engine::EngineLog::log("CRC COMPARE ERROR");
    }
}

void GameMainUi::showNotice(float /*dt*/) {
    const bool state = mainscreen::publisherServices().noticeState();
    if (state) {
        // Lowered before the notice is shown, so one raised flag gives at most one notice. An id
        // of 0 or below shows nothing but still uses the flag up. The local copy keeps the earlier
        // state for the log line at the end.
        mainscreen::publisherServices().setNoticeState(false);
        const int id = mainscreen::publisherServices().noticeId();
        if (id > 0) {
            mainscreen::publisherServices().showNoticeWithId(id);
        }
        engine::EngineLog::log("config temId %d", id);
    }
    engine::EngineLog::log("config %d", state ? 1 : 0);
}
