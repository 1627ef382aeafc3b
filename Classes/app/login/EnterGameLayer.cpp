/*
 * Runs the login screen around an access state: 1 offers the platform buttons, 2 and 3 offer the
 * zone and the enter button. Static entry points look up the open screen in the panel registry and
 * hand over to its instance methods. refreshZone picks the zone to show and keeps its state in
 * _zoneState, which the enter button tests before loginButtonAction goes either to connect or back
 * to the platform. GameState must be Null for a platform sign-in or a connection to start, which
 * is why onEnter and restartLogin both reset it.
 */
#include "EnterGameLayer.h"

#include <cmath>
#include <cstdio>
#include <lua.hpp>
#include <map>

#include "CmdHandler.h"
#include "DataPool.h"
#include "GDController.h"
#include "GamePassInfo.h"
#include "GameState.h"
#include "GuiManager.h"
#include "LuaHandleMsg.h"
#include "MailManager.h"
#include "MovraThirdPlatform.h"
#include "NetErrorManager.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "TaskManager.h"
#include "TopUILayer.h"
#include "choosezonecell.h"
#include "core.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Layer.h"
#include "engine/render/RenderTexture.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "gameconfig.h"
#include "gamedata.h"
#include "notifymanager.h"
#include "userLogoManager.h"

namespace {

// Runs the callback once after the delay on the node's own clock.
void after(engine::Node* node, float delay, std::function<void()> callback) {
    // The callers' callbacks capture the node itself as a raw pointer, so the action must run on
    // that same node and not on one that may outlive it.
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(callback))}));
}

bool hasPlatformLogin() {
    return userLogoManager::instance()->flag() != 0;
}

}  // namespace

// --- entry points ----------------------------------------------------------------

EnterGameLayer* EnterGameLayer::open() {
    // Asks whether the manager exists before using the registry, so the entry points can also be
    // called while there is no GUI and then do nothing.
    return GuiManager::exists() ? ZovGuiManager::getPanel<EnterGameLayer>() : nullptr;
}

void EnterGameLayer::setOpen(bool isOpen) {
    GuiManager* gui = GuiManager::instance();
    if (!isOpen) {
        gui->removePanel(msClassTypeName);
        return;
    }
    // A second setOpen(true) keeps the screen already registered instead of putting a new one in
    // its place.
    if (open() == nullptr) {
        gui->registerPanel(msClassTypeName, create());
    }
}

void EnterGameLayer::reloadLogin() {
    EnterGameLayer* screen = open();
    if (screen == nullptr) {
        return;
    }
    // The prompt is created only once a login screen is known to be open; without a prompt or a
    // top layer to hold it the call ends silently.
    Panel* prompt = ZovGuiManager::createPanelOnly("ReloadLogin");
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (prompt == nullptr || top == nullptr) {
        return;
    }
    prompt->setEventLockMode(EVENT_LOCK_ALL);
    prompt->setModal(true);
    // Centred: only a centred show puts the modal backdrop behind it.
    prompt->show(top, true, engine::Vec2(0.0f, 0.0f));
}

void EnterGameLayer::ForceToRestartLoginAction() {
    if (EnterGameLayer* screen = open()) {
        screen->restartLogin();
    }
}

void EnterGameLayer::waitTurnToLogoScene() {
    EnterGameLayer* screen = open();
    if (screen == nullptr) {
        return;
    }
    notifymanager::instance()->showmsg("主公有新版本啦.马上更新...", notifymanager::Notify2, 0.0f);
    // The scene switch waits one second so that the toast can be read before this screen goes.
    after(screen, 1.0f, [screen] { screen->turnToLogoScene(); });
}

void EnterGameLayer::AccessStateWithBool(int state) {
    if (EnterGameLayer* screen = open()) {
        screen->showAccessState(state);
    }
}

int EnterGameLayer::getAccessState() {
    EnterGameLayer* screen = open();
    return screen != nullptr ? screen->_accessState : 0;
}

void EnterGameLayer::autoLoginDelay() {
    EnterGameLayer* screen = open();
    if (screen == nullptr) {
        return;
    }
    // The conditions in connect are tested when the delay ends, not now: if the login is gone or
    // GameState has left Null within the half second, no connection starts.
    after(screen, 0.5f, [screen] { screen->connect(); });
}

void EnterGameLayer::Vn_AccessErrorWithCode(int code) {
    if (EnterGameLayer* screen = open()) {
        screen->accessError(code);
    }
}

void EnterGameLayer::setzone() {
    if (EnterGameLayer* screen = open()) {
        screen->refreshZone();
    }
}

void EnterGameLayer::loginAction() {
    if (EnterGameLayer* screen = open()) {
        screen->connect();
    }
}

// --- the panel -------------------------------------------------------------------

void EnterGameLayer::show(engine::Node* node, bool visible) {
    // Null is an expected argument. A screen made by setOpen has none of its layout nodes, and the
    // zone cell does not exist before the first refreshZone, so callers pass what they have
    // without testing it.
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

void EnterGameLayer::progress(const char* step) {
    char fragment[kTextBuffer];
    // snprintf cuts a fragment that is too long at 1023 characters and still terminates it.
    std::snprintf(fragment, sizeof(fragment), "&extend=EnterGame_%s", step);
    gameconfig::instance()->sendStatisticsHttpPost(kStatisticsKind, fragment);
}

void EnterGameLayer::progress(const char* step, int number) {
    char fragment[kTextBuffer];
    std::snprintf(fragment, sizeof(fragment), "&extend=EnterGame_%s %d", step, number);
    gameconfig::instance()->sendStatisticsHttpPost(kStatisticsKind, fragment);
}

void EnterGameLayer::onEnter() {
    gameconfig* flags = gameconfig::instance();
    flags->setGameInit(true);
    progress("onEnter");
    // The top layer is emptied before anything below can put a new view on it; done later, this
    // would also remove the account view opened further down.
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->removeAllChildrenWithCleanup(true);
    }
    // The previous session's data goes; the facade once more after the
    // base's enter, which may have made it again.
    DataPool::destroy();
    Package::destroy();
    GamePassInfo::destroy();
    MailManager::destroy();
    TaskManager::destroy();
    NewEquipManager::destroy();
    gamedata::destroy();
    GDController::destroy();
    CCBIPanel::onEnter();
    GDController::destroy();

    show(_alertLayer, false);
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // Empties the Lua stack, so values left there by the previous session do not pile up under the
    // script run next.
    lua_settop(lua->getLuaState(), 0);
    lua->executeString("require 'script.testVersion'");
    show(_loginOutNode, hasPlatformLogin());
    // The request to choose an account is used up here. The account type must reach the top layer
    // before both flags are cleared, and clearing them keeps the next entry from opening the view
    // again.
    if (flags->getNeedSelectAccount()) {
        if (auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer())) {
            top->setPlatform(flags->getLastAccountType());
            top->diffAccountViewAct();
        }
    }
    flags->setNeedSelectAccount(false);
    flags->setLastAccountType(0);
    if (!flags->isReview()) {
        after(this, 0.1f, [this] { checkNotice(); });
    }
    // A stored platform login starts in state 3, whatever was shown before. Otherwise the screen
    // takes up its last state, which is 1 on a new panel.
    showAccessState(hasPlatformLogin() ? 3 : _accessState);
    // Comes after the access state because state 1 hides the zone cell, while the refresh decides
    // its visibility anew from the network flag and the platform login.
    refreshZone();
    userLogoManager::instance()->checklogoState();
    if (_versionLbl != nullptr) {
        char text[kTextBuffer];
        std::snprintf(text, sizeof(text), "版本:%s_%s_%s", core::getShowClientVersion().c_str(),
                      core::getClientVersion().c_str(), core::getChannel().c_str());
        _versionLbl->setString(text);
    }
    LuaHandleMsg::instance();
    LuaHandleMsg::loadFiles();
    runCCBAnimation("run_loop", 0.0f);
    // From here the connection is down and GameState is Null, which both signInWith and connect
    // require before they do anything.
    CmdHandler::instance()->exitConnect();
    GameState::set(GameState::Null);
    flags->setIsTestVersion(0);
    flags->setIsGameRun(false);
}

void EnterGameLayer::showAccessState(int state) {
    // The same range as the cases below, so a value that changes nothing is not reported either.
    // State 3, for instance, posts "&extend=EnterGame_AccessState 3".
    if (state >= 1 && state <= 3) {
        progress("AccessState", state);
    }
    switch (state) {
        case 1:
            _accessState = 1;
            // Forgets the finished sign-in, so that the enter button asks the platform again if a
            // stored login is later shown through state 3.
            _authorised = false;
            show(_zoneButton, false);
            show(_enterBtn, false);
            MovraThirdPlatform::VnIsPlatformInstalled(2);
            show(_halvexbtn, true);
            show(_mirrabtn, true);
            show(_guestbtn, false);
            show(_zoneNameLab, false);
            show(getChildByTag(kZoneCellTag), false);
            GameState::set(GameState::Null);
            break;
        case 2:
            _accessState = 2;
            _authorised = true;
            // The zone refresh hides the caption first, so it comes before the caption is shown.
            refreshZone();
            show(_zoneButton, true);
            show(_enterBtn, true);
            show(_halvexbtn, false);
            show(_mirrabtn, false);
            show(_guestbtn, false);
            show(_zoneNameLab, true);
            show(_loginOutNode, true);
            break;
        // Unlike state 2, this leaves _authorised as it was: a login is stored but the platform
        // has not confirmed it in this step. On a new panel the enter button therefore goes
        // through loginWithId first. The caption and the log-out node also keep their visibility.
        case 3:
            _accessState = 3;
            show(_zoneButton, true);
            show(_enterBtn, true);
            show(_halvexbtn, false);
            show(_mirrabtn, false);
            show(_guestbtn, false);
            break;
        default:
            break;
    }
}

// Shows the saved zone if the login cache still has it, otherwise the zone with the highest id,
// and saves that fallback. With zones 3, 5 and 7 and a saved 9, zone 7 is shown. With no zones the
// cell gets id 0, an empty name and state 0, and the saved choice is left alone.
void EnterGameLayer::refreshZone() {
    show(_zoneNameLab, false);
    gameconfig* flags = gameconfig::instance();
    int selected = flags->getzone();
    progress("setzone", selected);
    // A local copy of the map, which the pointer to the largest zone refers into; it must live
    // until the cell has been filled.
    const std::map<int, ZoneData> zones = userLogoManager::instance()->zoneMap();
    bool known = false;
    const ZoneData* largest = nullptr;
    int largestKey = 0;
    for (const auto& entry : zones) {
        if (entry.second.id == selected) {
            known = true;
        }
        // The test is on the zone's id, not on the map key, since the two may differ. The key is
        // kept beside it because the fallback below stores the key.
        if (largest == nullptr || entry.second.id > largest->id) {
            largest = &entry.second;
            largestKey = entry.first;
        }
    }
    if (!known) {
        selected = 0;
    }
    // The cell is made on the first refresh and found again by its tag afterwards, so repeated
    // refreshes fill the same child instead of stacking new ones.
    auto* cell = dynamic_cast<choosezonecell*>(getChildByTag(kZoneCellTag));
    if (cell == nullptr) {
        cell = ZovGuiManager::createPanelOnly<choosezonecell>();
        if (cell == nullptr) {
            return;
        }
        addChild(cell);
    }
    int shownId = 0;
    std::string shownName;
    int state = 0;
    if (known) {
        // The map key is tried first, as the direct way; the loop in the other branch covers a
        // zone whose key differs from its id.
        const auto found = zones.find(selected);
        if (found != zones.end()) {
            shownId = found->second.id;
            shownName = found->second.name;
            state = found->second.state;
        } else {
            // Known by its id under another key.
            for (const auto& entry : zones) {
                if (entry.second.id == selected) {
                    shownId = entry.second.id;
                    shownName = entry.second.name;
                    state = entry.second.state;
                    break;
                }
            }
        }
    } else if (largest != nullptr) {
        shownId = largest->id;
        shownName = largest->name;
        state = largest->state;
        flags->setzone(largestKey);
        // Zone and notice id are saved together, so that the notice belongs to the zone now shown.
        flags->setNoticeId(largest->noticeId);
    }
    cell->setTag(kZoneCellTag);
    cell->setContent(shownId, shownName, state);
    cell->setcanHighLight(false);
    cell->ignoreAnchorPointForPosition(false);
    cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    cell->setPosition(140.0f, 184.0f);
    // enterChosenZone reads this copy and does not ask the cache again, so a zone whose state
    // changes counts as before until the next refresh.
    _zoneState = state;
    cell->setVisible(flags->getInNet() != 0 || hasPlatformLogin());
}

void EnterGameLayer::onBtnClick(engine::Ref* sender, unsigned) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    const int tag = node->getTag();
    // This first switch only filters: a tag that is not listed returns before it is reported. A
    // button added to the enum needs a case here as well as in the switch that acts, or its clicks
    // are dropped.
    switch (tag) {
        case kMirra:
        case kHalvex:
        case kZoneList:
        case kCloseAlert:
        case kEnter:
        case kGuest:
        case kSwitchAccount:
            // Reported before the log-in check, so a click that the check turns down is counted
            // too.
            progress("clickBtn", tag);
            break;
        default:
            return;
    }
    // The log-in buttons do nothing while the log-in cache holds them back.
    const bool logsIn = tag == kMirra || tag == kHalvex || tag == kEnter || tag == kGuest;
    // The zone list, the alert's close button and the account switch skip this check and keep
    // working while log-ins are held back.
    if (logsIn && !userLogoManager::instance()->checkCanLogin(true)) {
        return;
    }
    switch (tag) {
        case kMirra:
            signInWith(1);
            break;
        case kHalvex:
            // Halvex signs in through an installed app, so its absence is answered with an alert
            // and the director is not stopped for a sign-in that cannot begin.
            if (!MovraThirdPlatform::VnIsPlatformInstalled(2)) {
                showAlert("请先安装Halvo");
            } else {
                signInWith(2);
            }
            break;
        case kZoneList:
            openZoneList();
            break;
        case kCloseAlert:
            show(_alertLayer, false);
            break;
        case kEnter:
            enterChosenZone();
            break;
        case kGuest:
            openGuestLogin();
            break;
        case kSwitchAccount:
            restartLogin();
            break;
        default:
            break;
    }
}

void EnterGameLayer::signInWith(int platform) {
    // Outside GameState Null the click is ignored. Otherwise the director is halted before the SDK
    // takes over; accessError starts the animation again when the SDK reports an error.
    if (GameState::get() == GameState::Null) {
        engine::Director* director = engine::Director::getInstance();
        director->pause();
        director->stopAnimation();
        MovraThirdPlatform::loginWithId(platform);
    }
}

void EnterGameLayer::openZoneList() {
    if (Panel* zones = GuiManager::instance()->getOrCreatePanel("SelectZoneLayer")) {
        // The registry may return a list that is already on screen; a node with a parent must not
        // be added a second time.
        if (zones->getParent() == nullptr) {
            if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
                top->addChild(zones);
            }
        }
    }
}

void EnterGameLayer::enterChosenZone() {
    // State 2 is maintenance: the player gets a toast and neither the platform nor the login
    // server is contacted.
    if (_zoneState == 2) {
        notifymanager::instance()->showmsg("此服务器正在维护中", notifymanager::Notify2, 0.0f);
    } else {
        loginButtonAction();
    }
}

void EnterGameLayer::openGuestLogin() {
    if (Panel* guest = ZovGuiManager::createPanelOnly("entergamevisitor")) {
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            guest->setModal(true);
            guest->show(top, true, engine::Vec2(0.0f, 0.0f));
        }
    }
}

void EnterGameLayer::loginButtonAction() {
    gameconfig::instance()->setForceUpdate(0);
    // Without a platform login this also goes to connect, which answers with the toast about the
    // lost authorisation. Only a stored login that state 2 has not confirmed takes the way through
    // the platform below.
    if (!hasPlatformLogin() || _authorised) {
        connect();
        return;
    }
    NetErrorManager::instance()->sendMsg(12);
    MovraThirdPlatform::loginWithId(3);
}

void EnterGameLayer::connect() {
    if (!hasPlatformLogin()) {
        notifymanager::instance()->showmsg("授权失效", notifymanager::Notify2, 0.0f);
        return;
    }
    gameconfig::instance()->setNoticeState(true);
    // Anything but Null means that a connection or game is already under way, so a second click or
    // a late auto login must not start another.
    if (GameState::get() != GameState::Null) {
        return;
    }
    NetErrorManager::instance()->sendMsg(12);
    userLogoManager* cache = userLogoManager::instance();
    cache->checklogoState();
    // onEnter destroyed the game data, so it is set up afresh before the user data is loaded and
    // before the connection is requested.
    gamedata::instance()->init();
    cache->loadUserData();
    GuiManager::instance()->addLoadingPanel(false);
    // Requested last, when the caches are filled and the loading panel is up. restartLogin is the
    // way back: it drops the connection and removes that panel.
    CmdHandler::instance()->requestReconnect(CmdHandler::Reconnect::FlServer);
}

// Sorts the SDK's codes into two independent results, an alert text and a restart of the login.
// Code 2001 gives both, -1 restarts without a text, and 0 and 2005 do neither. An unlisted code
// such as 3000 restarts silently.
void EnterGameLayer::accessError(int code) {
    progress("AccessError", code);
    // Undoes the stopAnimation of signInWith before the code is looked at, so that even a code
    // with no visible result leaves the screen drawing again.
    engine::Director::getInstance()->startAnimation();
    std::string text;
    switch (code) {
        case 1002:
        case 2004:
            text = "登录失败";
            break;
        case 2001:
            text = "请升级最新的Halvo客户端";
            break;
        case 2000:
            text = "请先安装Halvo";
            break;
        case -1:
        case -2:
            showAccessState(1);
            break;
        default:
            break;
    }
    if (!text.empty()) {
        if (_alertLabel != nullptr) {
            _alertLabel->setString(text);
        }
        // The text is set at once but the layer appears 0.1 s later, after the restart below has
        // rearranged the screen.
        after(this, 0.1f, [this] { delayShowAlert(); });
    }
    if (code != 0 && code != 2005) {
        restartLogin();
    }
}

void EnterGameLayer::delayShowAlert() {
    show(_alertLayer, true);
}

void EnterGameLayer::showAlert(const std::string& text) {
    if (_alertLabel != nullptr) {
        _alertLabel->setString(text);
    }
    show(_alertLayer, true);
}

// Brings the screen back to a signed-out start from any state. The platform session and the login
// cache are cleared before state 1 is shown, so nothing drawn afterwards can rely on the old
// login.
void EnterGameLayer::restartLogin() {
    CmdHandler::instance()->exitConnect();
    GameState::set(GameState::Null);
    MovraThirdPlatform::VnLogOut();
    userLogoManager::instance()->clearLogoCache();
    showAccessState(1);
    // State 1 does not touch the log-out node, so it has to be hidden here.
    show(_loginOutNode, false);
    show(getChildByTag(kZoneCellTag), false);
    GuiManager::instance()->removeLoadingPanel(true);
}

void EnterGameLayer::checkNotice() {
    MovraThirdPlatform::showNoticeWithId(1);
}

void EnterGameLayer::turnToLogoScene() {
    GuiManager::instance()->switchToScene("LoginScene");
}

// Stamps the label 36 times, every 10 degrees, on a circle around the middle of the target. For a
// 100 by 30 texture and size 4 the target is 102 by 32 with its middle at (51, 16): angle 0 draws
// at (51, 20) and angle 90 at (55, 16). Null comes back for a label without a texture or a failed
// target.
engine::RenderTexture* EnterGameLayer::createTextStroke(engine::LabelTTF* label, float size,
                                                        const engine::Color3B& color) {
    if (label == nullptr || label->getTexture() == nullptr) {
        return nullptr;
    }
    const engine::Size texture = label->getTexture()->getContentSize();
    const int width = static_cast<int>(texture.width + size / 2.0f);
    const int height = static_cast<int>(texture.height + size / 2.0f);
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (target == nullptr) {
        return nullptr;
    }
    // The caller's own label serves as the stamp, so its position, colour, visibility and blending
    // are saved here and put back after the last pass. A return added in between would leave the
    // label altered.
    const engine::Vec2 position = label->getPosition();
    const engine::Color3B oldColor = label->getColor();
    const bool visible = label->isVisible();
    const engine::BlendFunc blend = label->getBlendFunc();
    label->setColor(color);
    // A hidden label would not be drawn by visit, so it is made visible for the passes.
    label->setVisible(true);
    label->setBlendFunc(engine::BlendFunc(engine::BLEND_SRC_ALPHA, engine::BLEND_ONE));
    const engine::Vec2 middle(static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f);
    const float toRadians = 3.14159265358979f / 180.0f;
    target->begin();
    for (int angle = 0; angle < 360; angle += 10) {
        const float a = static_cast<float>(angle) * toRadians;
        label->setPosition(middle.x + std::sin(a) * size, middle.y + std::cos(a) * size);
        label->visit();
    }
    target->end();
    label->setPosition(position);
    label->setColor(oldColor);
    label->setBlendFunc(blend);
    label->setVisible(visible);
    target->setPosition(position.x - 1.0f, position.y - 1.0f);
    return target;
}

engine::Node* EnterGameLayer::member(const std::string& name) const {
    return _members.find(name);
}

// Ties the layout's member names to the pointer fields; the strings must match the layout, even
// where the field is called something else, as with "zonename". _members is declared after those
// fields, so they are already null when the table is built.
EnterGameLayer::EnterGameLayer()
    : _members{"EnterGameLayer.cpp",
               {
                   ZOV_MEMBER("zonename", _zoneButton),
                   ZOV_MEMBER("zoneNameLab", _zoneNameLab),
                   ZOV_MEMBER("versionLbl", _versionLbl),
                   ZOV_MEMBER("alertLayer", _alertLayer),
                   ZOV_MEMBER("alertLabel", _alertLabel),
                   ZOV_MEMBER("enterBtn", _enterBtn),
                   ZOV_MEMBER("halvexbtn", _halvexbtn),
                   ZOV_MEMBER("mirrabtn", _mirrabtn),
                   ZOV_MEMBER("guestbtn", _guestbtn),
                   ZOV_MEMBER("m_pLoginOutNode", _loginOutNode),
               }} {}

bool EnterGameLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    // Only names in the table that are meant for this panel are taken here; the rest go to the
    // base class, which may have members of its own.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EnterGameLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    // All buttons of the layout that name this selector share one handler, which tells them apart
    // by tag.
    if (target == this && selectorName == "onBtnClick") {
        return engine::controlHandler(this, &EnterGameLayer::onBtnClick);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
