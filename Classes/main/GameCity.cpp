/*
 * Runs the city screen: a wide draggable layer of tappable buildings under a menu of buttons with
 * red points and countdowns. The layout loader first binds named nodes to fields, then onCreate
 * picks the tier's table row and builds the scenery from it. On entry, onEnter starts the ticks
 * and subscribes to the data stores, whose signals call small update methods or the full
 * refreshView; onExit drops those subscriptions. Building taps arrive by tag and menu clicks by
 * selector name, and they end in a panel, a server message or a Lua call. Markers and labels may
 * be null throughout, so they are changed through null-tolerant helpers.
 */
#include "GameCity.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "AnimateActionManager.h"
#include "CheckinManager.h"
#include "CityCmds.h"
#include "CitySmallControl.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "FeatureScreens.h"
#include "FriendManager.h"
#include "GameMainUi.h"
#include "GameTime.h"
#include "Get_CaiWenJi_main.pb.h"
#include "GuiManager.h"
#include "HandBookManager.h"
#include "ItemScreens.h"
#include "LegionData.h"
#include "LuaHandleMsg.h"
#include "MailManager.h"
#include "MainServices.h"
#include "MakeMoneyTreeManager.h"
#include "Package.h"
#include "PublisherServices.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "VarType.h"
#include "VipManager.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "activity.pb.h"
#include "battle.pb.h"
#include "city_main.pb.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/files/UserDefault.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "massive.pb.h"
#include "notifymanager.h"
#include "union.pb.h"
#include "weather_main.pb.h"

namespace {

constexpr const char* kZeroTick = GameCity::kZeroIncomeTick;
constexpr const char* kGiftTick = GameCity::kTimedGiftTick;
// Handed to showQuitGameLayer when a building's place column does not split into two parts.
constexpr int kQuitBadData = 8;
constexpr int kLevelResident = 2;  // a resident already levied
// The free-gift panel sits this far left of the centre.
constexpr float kGiftPanelShift = 13.0f;
// Both numbers are script events for executeLuaScript: 60 runs when the button with tag 113 is
// clicked, while the result of 59 decides whether refreshView shows the first-pay button.
constexpr int kEventFirstCharge = 60;
constexpr int kEventFirstChargeOpen = 59;

SceneMainCharacter* player() {
    return SceneMainCharacter::instance();
}
bool unlocked(int function) {
    return player()->funIsUnlock(static_cast<UnLockFunType>(function));
}
GameMainUi* mainFrame() {
    return ZovGuiManager::getPanel<GameMainUi>();
}
// Calls a global Lua function by name and hands back its integer. Callers that ask a question take
// any value but 0 as yes; the others ignore the result.
int luaGlobal(const char* name) {
    return engine::LuaEngine::getInstance()->executeGlobalFunction(name, 0);
}

// Tolerates null because nodes come from the layout by name or from createAnimateNode, and either
// may leave a pointer unset. Callers therefore need no check of their own.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// The open panel of that name when it is of that class.
Panel* openPanel(const std::string& name) {
    // Both the registered name and the panel's own type name must match, so callers may use a
    // non-null result as proof that this panel is open.
    Panel* panel = ZovGuiManager::registry()->getPanel(name);
    return panel != nullptr && panel->getTypeName() == name ? panel : nullptr;
}

// The locked tip of a function, when its unlock level or stage is set; true
// when the function is open.
bool openOrTip(int function) {
    // With level 12 and stage 0 set for a locked function, the tip gets (12, 0) and the result is
    // false. With both 0 the result is still false but no tip appears, so the click simply does
    // nothing.
    if (unlocked(function)) {
        return true;
    }
    const auto id = static_cast<UnLockFunType>(function);
    const uint32_t level = player()->getUnlockLevel(id);
    const uint32_t stage = player()->getUnlockPass(id);
    if (level != 0 || stage != 0) {
        GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
    }
    return false;
}

engine::Node* topLayer() {
    return ZovGuiManager::registry()->getTopUILayer();
}

// A pop-up centred on the top UI layer by its anchor; nothing when that class
// is open already or cannot be made.
void popUp(const std::string& name) {
    // The open check comes before createPanel, so a second click neither builds another copy nor
    // moves the one on show.
    engine::Node* top = topLayer();
    if (top == nullptr || openPanel(name) != nullptr) {
        return;
    }
    Panel* panel = ZovGuiManager::registry()->createPanel(name);
    if (panel == nullptr) {
        return;
    }
    // With this flag off the anchor counts for positioning, so the anchor of 0.5, 0.5 puts the
    // panel's middle on the point set below. With it on, the panel's lower left corner would land
    // there instead.
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = top->getContentSize();
    panel->setPosition(size.width / 2.0f, size.height / 2.0f);
    top->addChild(panel);
}

// A panel placed by its corner at the centre of the top UI layer, shifted left.
void centreOnTop(Panel* panel, float shiftLeft) {
    // Works from the corner instead of the anchor: on a 960 wide layer a 400 wide panel with a
    // shift of 13 gets x = (960 - 400) / 2 - 13 = 267. Only x is shifted. A null panel is
    // accepted, so callers can pass the result of createPanel straight in.
    engine::Node* top = topLayer();
    if (top == nullptr || panel == nullptr) {
        return;
    }
    const engine::Size outer = top->getContentSize();
    const engine::Size inner = panel->getContentSize();
    panel->setPosition((outer.width - inner.width) / 2.0f - shiftLeft, (outer.height - inner.height) / 2.0f);
    // A panel already on the top layer is only moved. One that hangs elsewhere must leave its old
    // parent first, since a node can have one parent; passing false keeps its running actions and
    // schedules.
    if (panel->getParent() != top) {
        panel->removeFromParentAndCleanup(false);
        top->addChild(panel);
    }
}

void switchMain(const std::string& name) {
    // Without a main frame the switch is silently dropped, so callers that need the new panel
    // afterwards look it up with openPanel.
    if (GameMainUi* frame = mainFrame()) {
        frame->mainUISwitchToWithName(name, false);
    }
}

// A button's backgrounds by frame name for normal, highlighted and disabled
// (an empty name leaves that state alone, a missing frame too).
void buttonFrames(engine::ControlButton* button, const std::string& normal, const std::string& high,
                  const std::string& disabled) {
    if (button == nullptr) {
        return;
    }
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Holds pointers to the three arguments to avoid copying the strings; they stay valid because
    // the array does not outlive the call.
    const std::pair<const std::string*, engine::Control::State> states[] = {
        {&normal, engine::Control::STATE_NORMAL},
        {&high, engine::Control::STATE_HIGHLIGHTED},
        {&disabled, engine::Control::STATE_DISABLED}};
    for (const auto& state : states) {
        if (state.first->empty()) {
            continue;
        }
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(*state.first)) {
            // Each state gets a sprite of its own, even where two states name the same frame,
            // because a node cannot serve as the child of two parents.
            button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrame(frame),
                                                state.second);
        }
    }
}

// The numbers are the building tags used throughout: the same n picks the place here, the picture
// in artColumn, the child of the city layer and the slot in _buildings. The default branch serves
// 7 and would also answer any number outside 1 to 6.
const std::string& positionColumn(const pb::city_main_main& row, int n) {
    switch (n) {
        case 1:
            return row.guandi();
        case 2:
            return row.minju();
        case 3:
            return row.yingdi();
        case 4:
            return row.tiejiangpu();
        case 5:
            return row.shiji();
        case 6:
            return row.tongyong();
        default:
            return row.juntuan();
    }
}

// Must keep the same numbering as positionColumn, or a building would be drawn with one column's
// picture at another column's place.
const std::string& artColumn(const pb::city_main_main& row, int n) {
    switch (n) {
        case 1:
            return row.guandiart();
        case 2:
            return row.minjuart();
        case 3:
            return row.yingdiart();
        case 4:
            return row.tiejiangpuart();
        case 5:
            return row.shijiart();
        case 6:
            return row.tongyongart();
        default:
            return row.juntuanart();
    }
}

// Splits seconds into hours, minutes and seconds: 3725 gives 01:02:05. Hours do not roll over into
// days, so 90000 gives 25:00:00, and even the largest unsigned value fits the buffer. The argument
// is unsigned, so callers must rule out negative values first.
void writeClock(engine::LabelTTF* label, unsigned seconds) {
    if (label == nullptr) {
        return;
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%02u:%02u:%02u", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    label->setString(text);
}

}  // namespace

// Ties the names used in the layout to the fields that receive the nodes. The strings have to
// match the layout's names exactly, whatever the field is called; onAssignCCBMemberVariable looks
// them up in this table.
GameCity::GameCity()
    : _members{"GameCity.cpp",
               {
                   ZOV_MEMBER("mCityLayer", _cityLayer),
                   ZOV_MEMBER("m_pCityBgSp", _cityBg),
                   ZOV_MEMBER("m_pMenusLayer", _menusLayer),
                   ZOV_MEMBER("zeroinfonode", _zeroInfoNode),
                   ZOV_MEMBER("timeout", _timeout),
                   ZOV_MEMBER("hasNewMail", _hasNewMail),
                   ZOV_MEMBER("dailyRed", _dailyRed),
                   ZOV_MEMBER("targetRed", _targetRed),
                   ZOV_MEMBER("chatRedPoint", _chatRedPoint),
                   ZOV_MEMBER("rewardRedPoint", _rewardRedPoint),
                   ZOV_MEMBER("handbookRedPoint", _handbookRedPoint),
                   ZOV_MEMBER("bagRedPoint", _bagRedPoint),
                   ZOV_MEMBER("friendRedPoint", _friendRedPoint),
                   ZOV_MEMBER("haveFinishedAct", _haveFinishedAct),
                   ZOV_MEMBER("restImg", _restImg),
                   ZOV_MEMBER("m_pQzLoginPoint", _qzLoginPoint),
                   ZOV_MEMBER("dailyBtn", _dailyBtn),
                   ZOV_MEMBER("targetBtn", _targetBtn),
                   ZOV_MEMBER("actBtn", _actBtn),
                   ZOV_MEMBER("friendBtn", _friendBtn),
                   ZOV_MEMBER("handbookBtn", _handbookBtn),
                   ZOV_MEMBER("m_pMirraVipBtn", _mirraVipBtn),
                   ZOV_MEMBER("m_pCastleWarBtn", _castleWarBtn),
                   ZOV_MEMBER("m_pFirstPayBtn", _firstPayBtn),
                   ZOV_MEMBER("get_caiwenji", _getCaiwenji),
                   ZOV_MEMBER("restLabel", _restLabel),
                   ZOV_MEMBER("time", _time),
                   ZOV_MEMBER("m_pPushActTimeLabel", _pushActTimeLabel),
                   ZOV_MEMBER("chatLayer", _chatLayer),
                   ZOV_MEMBER("m_pQzLoginNode", _qzLoginNode),
                   ZOV_MEMBER("m_pActivityPushNode", _activityPushNode),
                   ZOV_MEMBER("m_pActivityPushRedPoint", _activityPushRedPoint),
                   ZOV_MEMBER("m_pParticle", _particle),
               }} {}

// These two panels are held by an extra reference taken through ui::setRetained, apart from the
// one their parent node has, so it must be given back here.
GameCity::~GameCity() {
    ui::releaseRetained(_sideMenu);
    ui::releaseRetained(_chatBubble);
}

bool GameCity::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    // Only names addressed to this object are looked up in the table. Whatever the table does not
    // take goes on to the base class, which may have members of its own.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Returns the highest row reached by either user level or VIP level, and at least 1. The loop does
// not stop at the first row missed: with unlock levels 1, 20, 40 and VIP levels 1, 3, 6, a level 5
// player with VIP 6 misses no row by VIP and gets tier 3.
int GameCity::cityTier() {
    const uint32_t level = player()->getUserLevel();
    const uint32_t vip = player()->getUserVipLevel();
    int tier = 1;
    // A missing row reads as the all-zero row, always reached, as the money
    // tree and the profile header count it.
    for (int j = 1; j <= kTiers; ++j) {
        const pb::city_main_main& row = tbx::city_main(static_cast<unsigned>(j));
        if (level >= row.unlocklevel() || vip >= row.unlockvip()) {
            tier = j;
        }
    }
    return tier;
}

// A frame missing from the cache is reported on screen by its name and the sprite keeps its
// present picture, so a call never blanks it.
void GameCity::showFrame(engine::Sprite* sprite, const std::string& frame) {
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    if (found == nullptr) {
        notifymanager::instance()->showmsg(frame.c_str(), notifymanager::Notify4, 0.0f);
        return;
    }
    if (sprite != nullptr) {
        sprite->setDisplayFrame(found);
    }
}

// --- creation ------------------------------------------------------------------

void GameCity::onCreate() {
    // The base class goes first, then the city layer is checked, because everything after it is
    // placed on that layer.
    CCBIPanel::onCreate();
    if (_cityLayer == nullptr) {
        return;
    }
    // Puts the city behind siblings with the default order of 0, so the menu stays in front while
    // the city is dragged.
    _cityLayer->setZOrder(-1);
    const engine::Size citySize = _cityLayer->getContentSize();
    const engine::Vec2 centre(citySize.width / 2.0f, citySize.height / 2.0f);
    AnimateActionManager* animations = AnimateActionManager::instance();

    const int tier = cityTier();
    // The last tier seen is stored under a key that starts with cacheThirdLoadName, so each such
    // name remembers its own tier.
    const std::string key = mainscreen::mainServices().cacheThirdLoadName() + kTierKeySuffix;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The black transition plays only when the tier differs from the stored one. A missing entry
    // reads as 0 and a tier is at least 1, so the first visit plays it too. Going from stored 1 to
    // tier 2 plays it once and stores 2; the next visit finds them equal and skips it. The tier is
    // stored even when the animation could not be made.
    if (store->getIntegerForKey(key.c_str(), 0) != tier) {
        if (AnimateNode* black = animations->createAnimateNode("blackScreenSwtich")) {
            black->setPosition(centre);
            _cityLayer->addChild(black, 10);
        }
        store->setIntegerForKey(key.c_str(), tier);
    }

    const pb::city_main_main& row = tbx::city_main(static_cast<unsigned>(tier));
    // An empty name, as a tier without its row has, names no frame: the
    // layout's background stays. Such a row's empty place texts are bad data,
    // caught with the buildings below.
    if (!row.back().empty()) {
        showFrame(_cityBg, row.back());
    }

    // Order 9 keeps the mask above the buildings' markers at 2 and below the black transition at
    // 10. The timeline is chosen by tier, so tier 2 runs "l2_loop".
    if (AnimateNode* mask = animations->createAnimateNode("UI_city_maskbuild")) {
        mask->setPosition(centre);
        _cityLayer->addChild(mask, 9);
        char timeline[16];
        std::snprintf(timeline, sizeof(timeline), "l%d_loop", tier);
        mask->runAnimate(timeline, 0.0f);
    }
    // The markers have to exist before buildBuildings runs, since that is where they get their
    // positions. They start hidden and are shown later by the marker updates.
    for (AnimateNode*& marker : _taxGetNodes) {
        marker = animations->createAnimateNode("UI_city_taxget");
        if (marker != nullptr) {
            _cityLayer->addChild(marker, 2);
            marker->setVisible(false);
        }
    }
    // On bad data the quit layer is already up, so the side menu, the shine and the request below
    // are left out.
    if (!buildBuildings(row)) {
        return;
    }
    // Made once and retained. The parent test below keeps a second run from adding a panel that
    // already hangs in the menu, which a node tree does not allow.
    if (_sideMenu == nullptr) {
        ui::setRetained(_sideMenu, ZovGuiManager::createPanelOnly("CitySmallControl"));
    }
    if (_sideMenu != nullptr && _menusLayer != nullptr && _sideMenu->getParent() == nullptr) {
        _menusLayer->addChild(_sideMenu);
    }
    if (auto* menu = dynamic_cast<CitySmallControl*>(_sideMenu)) {
        menu->updateBaseInfo();
    }
    if (_castleWarBtn != nullptr) {
        if (AnimateNode* shine = animations->createAnimateNode("UI_city_iconshine")) {
            const engine::Size size = _castleWarBtn->getContentSize();
            shine->setPosition(size.width / 2.0f, size.height / 2.0f);
            _castleWarBtn->addChild(shine, -1);
        }
        // Starts hidden, and refreshView only touches it once the function is unlocked. For a
        // player without that function this line is what keeps the button out of sight.
        _castleWarBtn->setVisible(false);
    }
    CmdHandler::instance()->send_protomsg(massive::ReqVitalityInfo());
}

// Works in two passes: the first splits and checks the place column of every building, the second
// creates the sprites. A bad column therefore stops the work before any building has been added.
// Returns false in that case, and the caller must not go on.
bool GameCity::buildBuildings(const pb::city_main_main& row) {
    // The place texts are split where they are used: a copied value keeps
    // its text but not its separator.
    std::vector<std::string> places;
    std::vector<int> enables;
    for (int n = 1; n <= kBuildings; ++n) {
        const Zov::VarType column(positionColumn(row, n), ";");
        // A column holds a place and an enable flag: "320,180;1" gives the place text "320,180"
        // and the flag 1. Exactly two parts are accepted.
        const std::vector<Zov::VarType>& parts = column.list();
        if (parts.size() != 2) {
            // Bad data: the session cannot go on.
            CmdHandler::instance()->exitConnect();
            mainscreen::mainServices().showQuitGameLayer(kQuitBadData);
            return false;
        }
        places.push_back(parts[0].str());
        enables.push_back(static_cast<int>(parts[1]));
    }
    for (int n = 1; n <= kBuildings; ++n) {
        // The layout supplies an anchor node for each building, tagged with its number. The sprite
        // hangs on the anchor, so moving the anchor later moves the picture with it.
        engine::Node* anchor = _cityLayer->getChildByTag(n);
        CCExtSprite* sprite = CCExtSprite::create(artColumn(row, n), n);
        _buildings[n] = sprite;
        if (sprite != nullptr && anchor != nullptr) {
            anchor->addChild(sprite);
            sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // This object receives the sprite's callbacks, and the building's number was given to
            // create above. The touch methods below also pass touches on to the sprites by hand.
            sprite->setDelegate(this);
            sprite->setZovTouchDelegate(this);
        } else if (sprite != nullptr) {
            // A sprite without an anchor is never put on stage, so its slot is cleared and the
            // touch loops skip it.
            _buildings[n] = nullptr;
        }
        const Zov::VarType place(places[static_cast<size_t>(n - 1)], ",");
        const std::vector<Zov::VarType>& xy = place.list();
        // A place without both coordinates is the table's way to leave a building out: the sprite
        // is hidden and the anchor stays where the layout put it. This is not treated as bad data,
        // unlike a missing flag.
        if (xy.size() < 2) {
            setShown(_buildings[n], false);
        } else if (anchor != nullptr) {
            const engine::Vec2 at(static_cast<float>(xy[0]), static_cast<float>(xy[1]));
            anchor->setPosition(at);
            // The marker and the anchor are both children of the city layer, so the same
            // coordinates put the marker right on the building.
            if (_taxGetNodes[n] != nullptr) {
                _taxGetNodes[n]->setPosition(at);
            }
        }
        const int enable = enables[static_cast<size_t>(n - 1)];
        engine::EngineLog::log("btn %d enable %d", n, enable);
        if (_buildings[n] != nullptr) {
            _buildings[n]->setBtnEnable(enable != 0);
        }
    }
    return true;
}

// --- entry and exit ------------------------------------------------------------

void GameCity::onEnter() {
    CCBIPanel::onEnter();
    // The zero-income period and its start are server milliseconds.
    const uint32_t period = player()->getZeroInfo();
    const uint64_t start = player()->getLoadTime();
    const uint64_t now = GameTime::instance()->GetServerMSTime();
    _zeroInfoLeft = 0;
    // Both times are unsigned, so a start later than now makes the difference wrap to a huge
    // number, which fails the test and hides the node. Within the period, a start of 1000000, a
    // period of 600000 and a now of 1200000 leave 400000 ms, that is 400 seconds.
    if (period != 0 && now - start < period) {
        setShown(_zeroInfoNode, true);
        _zeroInfoLeft = static_cast<uint32_t>((start + period - now) / 1000);
        schedule(
            kZeroTick, [this](float dt) { updataTimeOut(dt); }, 1.0f);
        // Fills the clock at once instead of leaving the layout's text there for a second. The
        // call also takes one second off, so 400 seconds left first show as 00:06:39.
        updataTimeOut(0.0f);
    } else {
        setShown(_zeroInfoNode, false);
    }
    // City mode is switched on here and off again in onExit; the two calls belong together.
    if (GameMainUi* frame = mainFrame()) {
        frame->setCityMode(true);
        frame->switchToWholeScreen(true);
        frame->showTopAndBottom(true, true);
    }
    Cmd::stReqChiBaoZiTime request;
    // The struct is sent as raw bytes, so it is cleared first to keep stray memory out of the
    // message. The clearing also wipes whatever a constructor set, so the command and parameter
    // bytes have to be written after it.
    std::memset(&request, 0, sizeof(request));
    request.byCmd = Cmd::stReqChiBaoZiTime::CMD;
    request.byParam = Cmd::stReqChiBaoZiTime::PARA;
    CmdHandler::instance()->sendcmd(&request, sizeof(request));

    refreshView();
    showWeather();
    // Keeps the gift countdown running; setTime works out the time left from the clock on each
    // call, so a late or skipped tick causes no drift.
    schedule(
        kGiftTick, [this](float) { setTime(); }, 1.0f);
    engine::EngineLog::log("GameCity: delayCallPush");
    luaGlobal("CallActivityPushPanel");
    if (gamedata::instance()->getPushActLeftTime() > 0) {
        startTimeLeft(gamedata::instance()->getPushActLeftTime());
    }

    // Each handler captures this object, so the connections may live only while the city is on
    // stage: onExit clears them, and a new entry makes them again. Without that clearing, each
    // entry would add another set and the handlers would run several times per change.
    _connections.push_back(
        SceneMainCharacter::signals().mainDataChanged.connect([this] { updateRewardRedPoint(); }));
    _connections.push_back(
        CheckinManager::signals().summaryChanged.connect([this] { updateRewardRedPoint(); }));
    _connections.push_back(
        SceneMainCharacter::signals().vipLevelChanged.connect([this](int) { updateRewardRedPoint(); }));
    _connections.push_back(VipManager::signals().vipBagsChanged.connect([this] { updateRewardRedPoint(); }));
    _connections.push_back(VipManager::signals().benefitChanged.connect([this] { updateRewardRedPoint(); }));
    _connections.push_back(gamedata::residentsChanged().connect([this] { updateHousesMarker(); }));
    _connections.push_back(gamedata::canEatChanged().connect([this] { updateCampMarker(); }));
    // The order matters: the first call may show the button and the label, and setTime then fills
    // the label or hides both when the steps are used up. setTime never shows anything itself.
    _connections.push_back(gamedata::caiwenjiChanged().connect([this] {
        updateGetCaiWenjiBtn();
        setTime();
    }));
    _connections.push_back(XunBaoManager::signals().searchDataChanged.connect([this] { refreshView(); }));
    // Updates only the money tree part. refreshView also sends the money tree request, so
    // answering a change of state with it would send a new request on every change.
    _connections.push_back(
        MakeMoneyTreeManager::signals().stateChanged.connect([this] { updateMakeMoneyInfo(); }));
    _connections.push_back(DataPool::signals().castleWarOnChanged.connect([this](bool) { refreshView(); }));
    _connections.push_back(gamedata::residentReady().connect([this] { refreshView(); }));
    _connections.push_back(gamedata::mealTimesChanged().connect([this] { refreshView(); }));
    _connections.push_back(gamedata::activitiesChanged().connect([this] { updateHaveFinishAct(); }));
    _connections.push_back(
        HandBookManager::signals().redPointChanged.connect([this] { updateHBRedPoint(); }));
    _connections.push_back(
        MailManager::signals().mailChanged.connect([this](uint32_t) { updateHasNewMail(); }));
    _connections.push_back(FriendManager::signals().giftsChanged.connect([this] { refreshView(); }));
    _connections.push_back(
        gamedata::residentRewarded().connect([this](uint16_t index, const std::vector<uint32_t>& amounts) {
            playResidentRewardAct(index, amounts);
        }));
}

// The subscriptions go first, so no store can call into the screen while it is being taken down.
void GameCity::onExit() {
    _connections.clear();
    if (GameMainUi* frame = mainFrame()) {
        frame->setCityMode(false);
    }
    CCBIPanel::onExit();
    stopTicks();
}

// The delegate is taken off before the node is removed, so the animation can no longer report to
// this object. Clearing the pointer then keeps later code from touching a removed node.
void GameCity::cleanup() {
    if (_tributeNode != nullptr) {
        _tributeNode->setAniDelegate(nullptr);
        _tributeNode->removeFromParentAndCleanup(true);
        _tributeNode = nullptr;
    }
    CCBIPanel::cleanup();
}

// Stops the two ticks that onEnter schedules; a new entry starts them again from fresh values.
void GameCity::stopTicks() {
    unschedule(kZeroTick);
    unschedule(kGiftTick);
}

// --- countdowns ------------------------------------------------------------------

void GameCity::updataTimeOut(float) {
    // Zero is tested before counting down, so the clock stays on 00:00:00 for one tick and the
    // next tick hides the node and stops the schedule. Testing first also keeps the unsigned
    // counter from wrapping below 0.
    if (_zeroInfoLeft == 0) {
        setShown(_zeroInfoNode, false);
        unschedule(kZeroTick);
        return;
    }
    --_zeroInfoLeft;
    writeClock(_timeout, _zeroInfoLeft);
}

// Can be called while a countdown is running: the old tick is removed first, so the new time
// replaces it instead of two ticks counting together. Values below 1 are ignored and leave a
// running countdown alone.
void GameCity::startTimeLeft(int seconds) {
    if (seconds < 1) {
        return;
    }
    setShown(_pushActTimeLabel, true);
    _pushActLeft = seconds;
    unschedule(GameCity::kPushTick);
    // Shows the full time at once. Starting with 3, this call writes 3 and the following ticks
    // write 2, 1 and 0; the tick that writes 0 also ends the countdown, three seconds after the
    // start.
    updataTimeLeft(0.0f);
    schedule(
        GameCity::kPushTick, [this](float dt) { updataTimeLeft(dt); }, 1.0f);
}

void GameCity::updataTimeLeft(float) {
    // The clamp matters because writeClock takes an unsigned number, and a negative value would
    // turn into an enormous time.
    writeClock(_pushActTimeLabel, static_cast<unsigned>(std::max(_pushActLeft, 0)));
    if (_pushActLeft > 0) {
        --_pushActLeft;
        return;
    }
    // The tick is stopped before Lua is told, so the end is announced once per countdown.
    unschedule(GameCity::kPushTick);
    setShown(_pushActTimeLabel, false);
    luaGlobal("timeUpShowActivityPushPanel");
}

// --- dragging ----------------------------------------------------------------------

bool GameCity::ccTouchBegan(engine::Touch* touch) {
    // Remembers where the finger is, as each move is measured from the previous point and not from
    // the start of the drag.
    _lastTouchPoint = touch->getLocation();
    _lastDeltaX = 0.0f;
    for (int n = 1; n <= kBuildings; ++n) {
        if (_buildings[n] != nullptr) {
            _buildings[n]->ccTouchBegan(touch);
        }
    }
    // Claiming the touch is what brings the later moved and ended calls here. The buildings' own
    // answers are not used, so a drag can begin anywhere, on a building or beside it.
    return true;
}

void GameCity::ccTouchMoved(engine::Touch* touch) {
    for (int n = 1; n <= kBuildings; ++n) {
        if (_buildings[n] != nullptr) {
            _buildings[n]->ccTouchMoved(touch);
        }
    }
    _touchMoved = true;
    const engine::Vec2 location = touch->getLocation();
    const float dx = location.x - _lastTouchPoint.x;
    if (_cityLayer != nullptr) {
        const engine::Vec2 at = _cityLayer->getPosition();
        float x = at.x + dx;
        // Keeps the layer between kDragLeft and kDragRight, so the drag stops at the city's ends.
        // Only x changes; the height stays as it was.
        x = std::min(x, kDragRight);
        x = std::max(x, kDragLeft);
        _cityLayer->setPosition(x, at.y);
    }
    _lastDeltaX = dx;
    // Updated even when the layer is held at its limit. A finger that went 50 past the edge and
    // comes back 10 moves the layer 10 at once, without first making up the 50.
    _lastTouchPoint = location;
}

void GameCity::ccTouchEnded(engine::Touch* touch) {
    for (int n = 1; n <= kBuildings; ++n) {
        if (_buildings[n] != nullptr) {
            _buildings[n]->ccTouchEnded(touch);
        }
    }
    _touchMoved = false;
}

void GameCity::ccTouchCancelled(engine::Touch*) {
    _touchMoved = false;
}

// --- building taps ---------------------------------------------------------------

void GameCity::ExtSpriteTouched(int tag) {
    // While checkZeroInfo answers true no building reacts. The check sits in front of the switch,
    // so a new case is covered by it as well.
    if (player()->checkZeroInfo()) {
        return;
    }
    switch (tag) {
        case 1:
            if (Panel* residence = ZovGuiManager::createPanelOnly("CityGuanDi")) {
                residence->show(topLayer(), true, engine::Vec2(0.0f, 0.0f));
            }
            break;
        // The first resident alone decides what the tap does. If it has already been levied, the
        // tap opens the money tree; otherwise a levy request goes out and the marker is hidden at
        // once, without waiting for the answer. With no residents the tap does nothing.
        case kHouses: {
            const std::vector<gamedata::Resident>& residents = gamedata::instance()->getResidentData();
            if (residents.empty()) {
                break;
            }
            if (residents.front().state == kLevelResident) {
                clickMakeMoney();
                break;
            }
            Cmd::stLevyClick levy;
            std::memset(&levy, 0, sizeof(levy));
            levy.byCmd = Cmd::stLevyClick::CMD;
            levy.byParam = Cmd::stLevyClick::PARA;
            CmdHandler::instance()->sendcmd(&levy, sizeof(levy));
            setShown(_taxGetNodes[kHouses], false);
            break;
        }
        case kCamp:
            switchMain("CampPanel");
            break;
        case 4:
            switchMain("RecoverMain");
            break;
        case kMarket:
            switchMain("NewPvpShopPanel");
            mainscreen::itemScreens().pvpShopEnter(2, 1, 0, true);
            gamedata::instance()->setOpenShopEntrance(false);
            break;
        case 7:
            enterGuild();
            break;
        default:
            break;
    }
}

void GameCity::enterGuild() {
    // Unlike openOrTip, this call handles the notice for a locked function itself, so nothing more
    // is shown here.
    if (!player()->funUnlockWithNotice(static_cast<UnLockFunType>(kGuildFunction))) {
        return;
    }
    LegionData* guild = LegionData::instance();
    // Both lists are emptied before the request goes out, so entries from an earlier visit are not
    // carried into this one.
    guild->getUnionMercenaryList().clear();
    guild->getPositionList().clear();
    CmdHandler::instance()->send_protomsg(Union::reqMercenary());
    // An id of 0 means the player has no guild. Any other id leads to the guild scene, and 0 to
    // the panel for creating or joining one, centred on the visible screen.
    if (guild->getArmyInfoId() != 0) {
        GuiManager::instance()->switchToScene("ArmyMainUi");
        return;
    }
    Panel* join = ZovGuiManager::registry()->createPanel("ArmyCreateOrJoin");
    if (join == nullptr) {
        return;
    }
    join->ignoreAnchorPointForPosition(false);
    join->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    join->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    ZovGuiManager::registry()->pushPanel(join, false, nullptr);
}

// --- tribute and weather -----------------------------------------------------------

void GameCity::playResidentRewardAct(int index, const std::vector<uint32_t>& amounts) {
    _rewardIndex = index;
    _rewardGold = 0;
    _rewardGems = 0;
    // The order of the amounts depends on how many there are: a single one is gold, but with two
    // or more the gems come first. So {5000} is 5000 gold, while {30, 5000} is 30 gems and 5000
    // gold. An empty list leaves both at 0 and still plays the scene; amounts after the second are
    // not used in the text.
    if (amounts.size() == 1) {
        _rewardGold = amounts[0];
    } else if (amounts.size() >= 2) {
        _rewardGold = amounts[1];
        _rewardGems = amounts[0];
    }
    if (GameMainUi* frame = mainFrame()) {
        frame->showResidentAct(index, 0, static_cast<int>(amounts.size()));
    }
    // Removes a tribute still playing, so there is at most one on the city and _tributeNode refers
    // to the newest.
    if (_tributeNode != nullptr) {
        _tributeNode->removeFromParentAndCleanup(true);
        _tributeNode = nullptr;
    }
    if (_cityLayer == nullptr) {
        return;
    }
    _tributeNode = AnimateActionManager::instance()->createAnimateNode("UI_city_tax");
    if (_tributeNode == nullptr) {
        return;
    }
    _cityLayer->addChild(_tributeNode);
    if (engine::Node* houses = _cityLayer->getChildByTag(kHouses)) {
        _tributeNode->setPosition(houses->getPosition());
    }
    // Lets completedAnimationSequenceNamed drop the pointer when the timeline ends.
    _tributeNode->setAniDelegate(this);
    // Two ten-digit numbers still fit: in UTF-8 the longer text then takes less than 80 bytes.
    // snprintf would cut a longer wording, possibly in the middle of a character, so the size must
    // grow with the text.
    char text[128];
    if (amounts.size() <= 1) {
        std::snprintf(text, sizeof(text), "主公，这是今天的进贡：\n总共%u金币。", _rewardGold);
    } else {
        std::snprintf(text, sizeof(text), "主公，这是今天的进贡：\n总共%u金币, %u钻石。", _rewardGold,
                      _rewardGems);
    }
    // The label sits two levels down, as child 2 of child 2. If either is missing or is not a
    // label, the animation plays without the new text.
    engine::Node* group = _tributeNode->getChildByTag(2);
    if (auto* label = dynamic_cast<engine::LabelTTF*>(group != nullptr ? group->getChildByTag(2) : nullptr)) {
        label->setString(text);
    }
}

void GameCity::completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool, bool) {
    // Reacts only to the current tribute and its main timeline. Once the pointer is cleared,
    // neither cleanup nor the next reward tries to remove the finished node.
    if (node == _tributeNode && name != nullptr && std::strcmp(name, "Default Timeline") == 0) {
        _tributeNode = nullptr;
    }
}

void GameCity::showWeather() {
    // Runs on each entry, so the weather node of the last visit has to go first or the effects
    // would pile up on the layer.
    if (_weatherNode != nullptr) {
        _weatherNode->removeFromParentAndCleanup(true);
        _weatherNode = nullptr;
    }
    if (_cityLayer == nullptr) {
        return;
    }
    const uint32_t weather = DataPool::instance()->getRandomWeather();
    const std::string& art = tbx::weather_main(weather).weatherart();
    // Weather without an art name is plain weather: no node is made and the pointer stays null.
    _weatherNode = art.empty() ? nullptr : AnimateActionManager::instance()->createAnimateNode(art.c_str());
    if (_weatherNode == nullptr) {
        return;
    }
    // The node has to stay until the next showWeather call removes it through _weatherNode; if it
    // removed itself at the end of its animation, that pointer would be left behind.
    _weatherNode->setAnimateAutoRemove(false);
    const engine::Size size = _cityLayer->getContentSize();
    _weatherNode->setPosition(size.width / 2.0f, size.height / 2.0f);
    _cityLayer->addChild(_weatherNode);
}

// --- markers -------------------------------------------------------------------------

void GameCity::updatePvpBtnStatus(bool show) {
    setShown(_taxGetNodes[kMarket], show);
}

// One resident not yet levied is enough to show the marker. This method only ever turns it on;
// with an empty list or with all residents levied it leaves the marker as it is, and the levy tap
// in ExtSpriteTouched does the hiding.
void GameCity::updateHousesMarker() {
    for (const gamedata::Resident& resident : gamedata::instance()->getResidentData()) {
        if (resident.state != kLevelResident) {
            setShown(_taxGetNodes[kHouses], true);
            return;
        }
    }
}

// Gives 1 only when the function is unlocked and the store says the meal can be eaten now; the
// lock is checked first, so a locked player never gets the marker for it.
int GameCity::getBaoziStatus() {
    if (!unlocked(kBunFunction)) {
        return 0;
    }
    return gamedata::instance()->getCanEat() ? 1 : 0;
}

void GameCity::updateCampMarker() {
    XunBaoManager* hunt = XunBaoManager::instance();
    const int search = hunt->getSearchState();
    bool shown = false;
    // Three reasons can light the camp's marker: a search state of 0 or 1, a meal ready to eat, or
    // remaining times of a function the player has unlocked. Each call works out the whole answer,
    // so this marker is also switched off here when none holds.
    if (search == 0 || search == 1) {
        shown = true;
    } else if (getBaoziStatus() != 0) {
        shown = true;
    } else if (hunt->getXingBuTimes() != 0 && unlocked(kPunishFunction)) {
        shown = true;
    }
    setShown(_taxGetNodes[kCamp], shown);
}

// --- the menu's refresh --------------------------------------------------------------

void GameCity::refreshView() {
    updateHasNewMail();
    updateDailyLockInfo();
    updateMakeMoneyInfo();
    updateHaveFinishAct();
    updateChatRedPoint();
    updateRewardRedPoint();
    handbookLockInfo();
    updateHBRedPoint();
    updateBagRedPoint();
    updateGetCaiWenjiBtn();
    setTime();
    updateFriendRedPoint();
    updateHousesMarker();
    updatePvpBtnStatus(gamedata::instance()->getShowAutoRefresh());
    // Every refresh asks the server for the money tree's state again; the answer is not awaited
    // here.
    MakeMoneyTreeManager::instance()->sendMakeMoneyReqInfo();
    updateCampMarker();
    setShown(_qzLoginPoint, false);
    setShown(_qzLoginNode, false);
    if (GameMainUi* frame = mainFrame()) {
        frame->buttonStateWithInx(0);
    }
    if (auto* menu = dynamic_cast<CitySmallControl*>(_sideMenu)) {
        menu->updateBaseInfo();
    }
    const bool review = mainscreen::mainServices().isReview();
    if (_friendBtn != nullptr) {
        _friendBtn->setVisible(mainscreen::mainServices().loginPlatform() != kPlatformNoFriends && !review);
    }
    setShown(_actBtn, !review);
    engine::EngineLog::log("gameconfig::instance().isReview() :%d", review ? 1 : 0);
    // While the function is locked the button is left alone and so stays hidden, as onCreate set
    // it.
    if (unlocked(kCastleWarFunction)) {
        setShown(_castleWarBtn, DataPool::instance()->getCastleWarOn());
    }
    // The script stands on the left of the test, so it runs in review mode too and only its result
    // is discarded. The button and its particles always share one state.
    const bool firstPay = LuaHandleMsg::executeLuaScript(kEventFirstChargeOpen) != 0 && !review;
    setShown(_firstPayBtn, firstPay);
    setShown(_particle, firstPay);
    setShown(_mirraVipBtn, player()->getMirraVipOn());
    setShown(_activityPushNode, luaGlobal("isShowActivityPushPanel") != 0);
    setShown(_activityPushRedPoint, luaGlobal("isShowActivityPushPanelRedPoint") != 0);
}

void GameCity::updateHasNewMail() {
    setShown(_hasNewMail, MailManager::instance()->hasUnreadMail());
}

void GameCity::updateDailyLockInfo() {
    // One function governs the art of both buttons. Only the pictures change: the buttons stay
    // clickable, and the tip for the locked daily function comes from clickDaily. The target
    // button passes an empty third name, which leaves its disabled picture alone.
    if (unlocked(kDailyFunction)) {
        buttonFrames(_dailyBtn, "index_richang.png", "index_richang2.png", "index_richang2.png");
        buttonFrames(_targetBtn, "index_mubiao.png", "index_mubiao2.png", "");
    } else {
        buttonFrames(_dailyBtn, "index_richang3.png", "index_richang3.png", "index_richang3.png");
        buttonFrames(_targetBtn, "index_mubiao3.png", "index_mubiao3.png", "");
    }
}

void GameCity::updateMakeMoneyInfo() {
    if (_restLabel != nullptr) {
        _restLabel->setString(std::to_string(MakeMoneyTreeManager::instance()->getRestTime()));
    }
    setShown(_restLabel, false);
    setShown(_restImg, false);
}

void GameCity::updateHaveFinishAct() {
    // Hidden first and shown only on a yes from Lua, so in review mode the mark stays off and the
    // script is not asked.
    setShown(_haveFinishedAct, false);
    if (!mainscreen::mainServices().isReview()) {
        setShown(_haveFinishedAct, luaGlobal("isActivityFinish") != 0);
    }
}

void GameCity::updateChatRedPoint() {
    if (!unlocked(kChatFunction)) {
        return;
    }
    // The bubble is made on the first call after chat is unlocked and then kept, so later
    // refreshes reuse it. If it could not be made, the next call tries again.
    if (_chatBubble == nullptr && _chatLayer != nullptr) {
        ui::setRetained(_chatBubble, ZovGuiManager::createPanelOnly("ChatAniPanel"));
        if (_chatBubble != nullptr) {
            _chatLayer->addChild(_chatBubble);
        }
    }
    // On stage the bubble follows the chat store's unread flag itself.
}

void GameCity::playGuildMsgAni() {
    // Before chat is unlocked there is no bubble, and the message animation is simply skipped.
    if (_chatBubble != nullptr) {
        mainscreen::featureScreens().chatBubblePlayNewMsgAni(_chatBubble);
    }
}

void GameCity::updateRewardRedPoint() {
    setShown(_rewardRedPoint, VipManager::instance()->haveRewardToGain());
}

void GameCity::handbookLockInfo() {
    if (_handbookBtn == nullptr) {
        return;
    }
    // One picture serves all three states, so the button looks the same when pressed; only the
    // lock changes it.
    const char* frame = unlocked(kHandbookFunction) ? "index_tujian.png" : "index_tujian_hui.png";
    buttonFrames(_handbookBtn, frame, frame, frame);
}

void GameCity::updateHBRedPoint() {
    setShown(_handbookRedPoint, HandBookManager::instance()->handbookRedPoint());
}

void GameCity::updateBagRedPoint() {
    const std::vector<bool> flags = Package::instance()->getItemRedPoint();
    // One flagged entry is enough; an empty list hides the point.
    setShown(_bagRedPoint, std::find(flags.begin(), flags.end(), true) != flags.end());
}

void GameCity::updateGetCaiWenjiBtn() {
    const newmassive::CaiwenjiInfo& gift = gamedata::instance()->getCaiwenjiInfo();
    if (gift.onoff() != 1) {
        setShown(_getCaiwenji, false);
        setShown(_time, false);
        return;
    }
    setShown(_getCaiwenji, true);
    setShown(_time, true);
    const auto& rows = tbx::Get_CaiWenJi_main();
    // Steps count from 0 and row ids from 1. With five rows, step 4 uses row 5, while step 5 means
    // that every gift has been taken. The sum is done in 64 bits because the largest 32-bit step
    // plus 1 would wrap to 0 and pass the test.
    if (static_cast<uint64_t>(gift.step()) + 1 > static_cast<uint64_t>(rows.datas_size())) {
        setShown(_getCaiwenji, false);
        // Only the button is hidden here. The callers run setTime next, which makes the same test
        // and hides the label too, so the pair has to stay together.
        return;
    }
    // Step s is the row whose id is s + 1, wherever the file stores it.
    const pb::Get_CaiWenJi_main_main& row = tbx::Get_CaiWenJi_main(gift.step() + 1);
    buttonFrames(_getCaiwenji, row.artbtn(), row.artbtnliang(), "");
}

void GameCity::setTime() {
    const newmassive::CaiwenjiInfo& gift = gamedata::instance()->getCaiwenjiInfo();
    const auto& rows = tbx::Get_CaiWenJi_main();
    // Repeats the test of updateGetCaiWenjiBtn because this method also runs alone on the tick,
    // and reading a row past the last step would give no valid time limit.
    if (static_cast<uint64_t>(gift.step()) + 1 > static_cast<uint64_t>(rows.datas_size())) {
        setShown(_time, false);
        setShown(_getCaiwenji, false);
        return;
    }
    if (_time == nullptr) {
        return;
    }
    const pb::Get_CaiWenJi_main_main& row = tbx::Get_CaiWenJi_main(gift.step() + 1);
    // The limit counts in seconds from regtime, so the server's milliseconds are divided by 1000
    // to compare. With a regtime of 1000000, a limit of 300 and a now of 1000100, the label shows
    // 200 seconds as 00:03:20.
    const uint32_t deadline = row.timelimit() + gift.regtime();
    const auto now = static_cast<uint32_t>(GameTime::instance()->GetServerMSTime() / 1000);
    // Handles the reached deadline before the subtraction below, which is unsigned and would
    // otherwise wrap to a huge time. The label then turns green and says the gift can be
    // collected.
    if (deadline <= now) {
        _time->setColor(engine::Color3B(0, 214, 0));
        _time->setString("可领取");
        return;
    }
    _time->setColor(engine::Color3B(255, 255, 255));
    writeClock(_time, deadline - now);
}

void GameCity::updateFriendRedPoint() {
    std::vector<friends::ReqGetEnergy>* gifts = FriendManager::instance()->getFriendSendList();
    if (gifts == nullptr) {
        return;
    }
    const int limit = FriendManager::collectionLimit();
    // Gifts waiting are not enough: once the collected count reaches the limit the point goes out,
    // as nothing more can be taken. Without a list the point keeps its last state.
    setShown(_friendRedPoint, !gifts->empty() && FriendManager::instance()->getEnergyTimes() < limit);
}

// --- the menu's buttons ----------------------------------------------------------------

engine::ControlHandler GameCity::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    // Clicks meant for another object are resolved by the base class. For this one, a new button
    // without a tag needs a method and a row in the table below.
    if (target != this) {
        return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
    }
    using Handler = void (GameCity::*)();
    static const std::pair<const char*, Handler> kPlain[] = {
        {"clickDaily", &GameCity::clickDaily},
        {"clickTarget", &GameCity::clickTarget},
        {"clickMail", &GameCity::clickMail},
        {"clickMakeMoney", &GameCity::clickMakeMoney},
        {"clickBag", &GameCity::clickBag},
        {"clickActivity", &GameCity::clickActivity},
        {"clickChat", &GameCity::clickChat},
        {"clickReward", &GameCity::clickReward},
        {"clickFeedBack", &GameCity::clickFeedBack},
        {"clickFriend", &GameCity::clickFriend},
        {"clickHandbook", &GameCity::clickHandbook},
        {"clickActivityPushBtn", &GameCity::clickActivityPushBtn},
    };
    for (const auto& entry : kPlain) {
        if (selectorName == entry.first) {
            const Handler handler = entry.second;
            // Wraps the member function in a callable of the form the control expects, dropping
            // the sender and the event, which these methods do not need.
            return [this, handler](engine::Ref*, unsigned) { (this->*handler)(); };
        }
    }
    // Several buttons share this selector and are told apart by the sender's tag. A sender that is
    // not a node gives INVALID_TAG, for which buttonCallback has no case.
    if (selectorName == "buttonCallback") {
        return [this](engine::Ref* sender, unsigned) {
            auto* node = dynamic_cast<engine::Node*>(sender);
            buttonCallback(node != nullptr ? node->getTag() : engine::Node::INVALID_TAG);
        };
    }
    return nullptr;
}

void GameCity::clickDaily() {
    // The zero-income check comes first, so during that period the click ends there and no unlock
    // tip is added.
    if (player()->checkZeroInfo() || !openOrTip(kDailyFunction)) {
        return;
    }
    // The panel's entry clicks the tab of the type it finds, so the daily
    // type goes in before the switch: set after, the entry would press the
    // tab visited last and play its sound for a tab nobody chose.
    TaskManager::instance()->setPanelType(2);
    GameMainUi* frame = mainFrame();
    if (frame != nullptr) {
        frame->mainUISwitchToWithName("TaskPanel", false);
        frame->switchToWholeScreen(true);
    }
    // Looked up again after the switch, because the main frame may be missing or may not have
    // opened the panel; only an open one is refreshed.
    if (Panel* tasks = openPanel("TaskPanel")) {
        mainscreen::featureScreens().featurePanelRefresh(tasks);
    }
}

void GameCity::clickTarget() {
    if (!player()->checkZeroInfo()) {
        popUp("ItemBagPanel");
    }
}

void GameCity::clickMail() {
    if (!player()->checkZeroInfo()) {
        popUp("MailPanel");
    }
}

// Serves both the menu button and the tap on houses whose first resident is already levied. The
// not-enough-money part is switched off on every opening, so the panel does not start with it
// showing.
void GameCity::clickMakeMoney() {
    Panel* tree = ZovGuiManager::registry()->createPanel("MakeMoneyTreePanel");
    if (tree == nullptr) {
        return;
    }
    mainscreen::itemScreens().moneyTreeSetNotEnoughMoneyVis(tree, false);
    centreOnTop(tree, 0.0f);
}

void GameCity::clickBag() {
    if (!player()->checkZeroInfo()) {
        switchMain("ItemBagPanel");
    }
}

void GameCity::clickActivity() {
    if (player()->checkZeroInfo() || !openOrTip(kActivityFunction)) {
        return;
    }
    CmdHandler::instance()->send_protomsg(activity::ActivityInfo());
    luaGlobal("activityMainCreate");
}

void GameCity::clickChat() {
    // With the chat already open a click leaves it alone, without creating or moving it.
    if (openPanel("ChatMainPanel") != nullptr) {
        return;
    }
    centreOnTop(ZovGuiManager::registry()->createPanel("ChatMainPanel"), 0.0f);
}

void GameCity::clickReward() {
    if (player()->checkZeroInfo()) {
        return;
    }
    switchMain("RewardMainPanel");
    if (Panel* rewards = openPanel("RewardMainPanel")) {
        mainscreen::featureScreens().featurePanelRefresh(rewards);
    }
}

void GameCity::clickFeedBack() {
    if (player()->checkZeroInfo()) {
        return;
    }
    const Cmd::CharacterMainData* record = player()->GetMainData();
    // The player's name is handed to the Java side before the feedback page is opened, so it is
    // there for that page. Without main data an empty name is sent.
    mainscreen::mainServices().pushDataCPlusToJava(1, record != nullptr ? record->nameText() : std::string());
    mainscreen::publisherServices().feedbackAction();
}

void GameCity::clickFriend() {
    if (player()->checkZeroInfo()) {
        return;
    }
    FriendManager* friendsStore = FriendManager::instance();
    // Widened to 64 bits so that the difference to the stored 32-bit time cannot overflow.
    const auto now = static_cast<int64_t>(GameTime::getSystemTime());
    // The loading panel goes up only if more than kFriendRequestGap has passed since it last did,
    // so reopening the friend list quickly does not cover it again. The time is stored only in
    // that case, so repeated clicks do not extend the wait.
    if (now - friendsStore->lastFriendInfoTime > kFriendRequestGap) {
        GuiManager::instance()->addLoadingPanel(true);
        friendsStore->lastFriendInfoTime = static_cast<int32_t>(now);
    }
    switchMain("FriendMainPanel");
    const int platform = mainscreen::mainServices().loginPlatform();
    // The platform calls follow the switch of panel: platform 1 makes both, platform 2 only the
    // second, and the others none.
    if (platform == 1) {
        mainscreen::publisherServices().sdkProfile(platform);
        mainscreen::publisherServices().sdkFriendsDetain(platform);
    } else if (platform == 2) {
        mainscreen::publisherServices().sdkFriendsDetain(platform);
    }
}

void GameCity::clickHandbook() {
    if (player()->checkZeroInfo() || !openOrTip(kHandbookFunction)) {
        return;
    }
    if (auto* frame = dynamic_cast<GameMainUi*>(openPanel("GameMainUi"))) {
        frame->mainUISwitchToWithName("HandBookMainPanel", false);
    }
}

void GameCity::clickActivityPushBtn() {
    engine::EngineLog::log("GameCity: clickActivityPushBtn");
    luaGlobal("showActivityPushPanel");
}

// Centres a panel on the city itself and not on the top layer, so it becomes a child of this
// screen and goes when the screen goes. A null panel is accepted, and one already here is only
// centred again.
void GameCity::addToCity(Panel* panel) {
    if (panel == nullptr) {
        return;
    }
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = getContentSize();
    panel->setPosition(size.width / 2.0f, size.height / 2.0f);
    if (panel->getParent() != this) {
        panel->removeFromParentAndCleanup(false);
        addChild(panel);
    }
}

void GameCity::buttonCallback(int tag) {
    engine::EngineLog::log("%d", tag);
    switch (tag) {
        case 100:
            // When payment is closed the player gets the shell's notice, whatever the unlock
            // state. The zero-income and unlock checks apply only when payment is open.
            if (mainscreen::mainServices().isPaymodelOk()) {
                if (!player()->checkZeroInfo() && openOrTip(kTopUpFunction)) {
                    switchMain("Recharge");
                }
            } else if (ui::UiServices* shell = ZovGuiManager::registry()->getServices()) {
                shell->showTopUpClosed();
            }
            break;
        case 101:
            addToCity(ZovGuiManager::registry()->createPanel("GameSetting"));
            break;
        case 104:
            addToCity(ZovGuiManager::registry()->createPanel("CheckinLayer", true));
            break;
        case 110:
            if (Panel* club = ZovGuiManager::createPanelOnly("MirraVIPView")) {
                club->show(topLayer(), true, engine::Vec2(0.0f, 0.0f));
            }
            break;
        case 111:
            // Only sends the request; nothing is opened here.
            CmdHandler::instance()->send_protomsg(battle::GetCityBattleInfo());
            break;
        case 112:
            // The only caller that passes a shift to centreOnTop, which places the panel a little
            // left of the middle.
            centreOnTop(ZovGuiManager::registry()->createPanel("GiveRewardPanel"), kGiftPanelShift);
            break;
        case 113:
            LuaHandleMsg::executeLuaScript(kEventFirstCharge);
            break;
        default:
            break;
    }
}
