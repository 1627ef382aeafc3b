/*
 * Drives a three-tab friends screen whose content comes from FriendManager and whose requests go
 * out through CmdHandler. Entering connects to the store's signals, asks for the gift list and
 * selects tab 0. After that, tab clicks and stored friends, gifts or bonuses all end in
 * updateBaseInfo, which redraws the header and the one layer belonging to the store's current tab.
 * Each list view is created when its tab is first drawn and reloaded afterwards. A new platform
 * friend list takes its own path: a short delay, then a rate-limited request together with the
 * picture downloads.
 */
#include "FriendMainPanel.h"

#include "CmdHandler.h"
#include "Config.h"
#include "FriendBuffer.h"
#include "FriendGet.h"
#include "FriendList.h"
#include "FriendManager.h"
#include "FriendSendStrengthPanel.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "ShareDelegate.h"
#include "SocialPlatform.h"
#include "TableCatalogue.h"
#include "engine/core/NotificationCenter.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "friend.pb.h"
#include "friends_message.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"

namespace {

// The tab buttons' pictures: (normal, pressed) per tab.
const char* const kTabImages[FriendMainPanel::kTabCount][2] = {
    {"friends_hy_an.png", "friends_hy_liang.png"},
    {"friends_zs_an.png", "friends_zs_liang.png"},
    {"friends_cj_an.png", "friends_cj_liang.png"},
};

// The friends_message row that gives clickInvite its title and description.
constexpr unsigned kInviteMessageRow = 1;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void toast(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.0f);
}

int32_t deviceSecond() {
    return static_cast<int32_t>(GameTime::getSystemTime());
}

}  // namespace

// Each entry ties a layout name to the field that onAssignCCBMemberVariable fills. Layout names
// count from 1 and array slots from 0, so "layer2" and "adjust2" land in slot 1, the
// received-gifts tab.
FriendMainPanel::FriendMainPanel()
    : _members{"FriendMainPanel.cpp",
               {
                   ZOV_MEMBER("redPoint", _redPoint),
                   ZOV_MEMBER("layer1", _layer[0]),
                   ZOV_MEMBER("layer2", _layer[1]),
                   ZOV_MEMBER("layer3", _layer[2]),
                   ZOV_MEMBER("adjust1", _adjust[0]),
                   ZOV_MEMBER("adjust2", _adjust[1]),
                   ZOV_MEMBER("adjust3", _adjust[2]),
                   ZOV_MEMBER("inviteBtn", _inviteBtn),
                   ZOV_MEMBER("getnum", _getnum),
                   ZOV_MEMBER("getallBtn", _getallBtn),
                   ZOV_MEMBER("inviteLabel", _inviteLabel),
               }} {}

FriendMainPanel::~FriendMainPanel() {
    // The observer's lambda captures this, so it has to go before the panel does. It was added in
    // onCreate, not onEnter, and so stays registered while the panel is off screen.
    engine::NotificationCenter::getInstance()->removeObserver(this, "shareScuu");
    for (CoverBtn*& tab : _tabs) {
        ui::releaseRetained(tab);
    }
    ui::releaseRetained(_friendList);
    ui::releaseRetained(_friendGet);
    ui::releaseRetained(_friendBuffer);
}

void FriendMainPanel::onCreate() {
    CCBIPanel::onCreate();
    engine::NotificationCenter::getInstance()->addObserver(this, "shareScuu",
                                                           [this](engine::Ref*) { showMsg(); });
}

void FriendMainPanel::onEnter() {
    CCBIPanel::onEnter();
    // onExit drops these connections, so every entry makes a fresh set. They are made before
    // refreshView sends its request, so the panel is already listening when the gift list is
    // stored.
    FriendManager::Signals& friends = FriendManager::signals();
    _connections.push_back(friends.friendsChanged.connect([this] { updateBaseInfo(); }));
    _connections.push_back(friends.giftsChanged.connect([this] { updateBaseInfo(); }));
    _connections.push_back(friends.achieveChanged.connect([this] { updateBaseInfo(); }));
    _connections.push_back(friends.platformFriendsChanged.connect([this] { scheduleStartDownLoad(); }));
    refreshView();
}

void FriendMainPanel::onExit() {
    // The signals are static and outlive the panel, while the lambdas capture this. Connections
    // kept past this point would go on redrawing a panel that is off screen.
    _connections.clear();
    CCBIPanel::onExit();
}

void FriendMainPanel::refreshView() {
    CmdHandler::instance()->send_protomsg(friends::ReqEnergyList());
    initCoverBtns();
    if (_redPoint != nullptr) {
        _redPoint->setZOrder(kRedPointZOrder);
    }
    // Comes after initCoverBtns so that tab 0 exists and can take its pressed picture. click
    // redraws even when tab 0 was already current, so a re-entered screen shows the store's
    // present state.
    click(0);
}

void FriendMainPanel::initCoverBtns() {
    for (int i = 0; i < kTabCount; ++i) {
        // refreshView calls this on every entry; skipping filled slots keeps a second set of
        // buttons from being added. A marker without a parent is passed over too, because the
        // button is added beside it.
        if (_tabs[i] != nullptr || _adjust[i] == nullptr || _adjust[i]->getParent() == nullptr) {
            continue;
        }
        CoverBtn* tab = CoverBtn::create();
        tab->init(6 - i, kTabImages[i][0], kTabImages[i][1]);
        tab->setClickType(i);
        // The adjust layer is only a position marker: the button takes its place under the same
        // parent, and the marker is then hidden.
        tab->setPosition(_adjust[i]->getPosition());
        tab->setMyDelegate(this);
        _adjust[i]->getParent()->addChild(tab, tab->getNormalZOrder());
        _adjust[i]->setVisible(false);
        ui::setRetained(_tabs[i], tab);
    }
}

CoverBtn* FriendMainPanel::getTabButton(int index) const {
    return index >= 0 && index < kTabCount ? _tabs[index] : nullptr;
}

// The chosen tab is kept in FriendManager, and the three update methods read it back from there.
// An index outside 0 to 2 leaves all buttons in the normal state and maps to type 0, so click(5)
// would show the friend list.
void FriendMainPanel::click(int index) {
    for (int i = 0; i < kTabCount; ++i) {
        if (_tabs[i] == nullptr) {
            continue;
        }
        if (i == index) {
            _tabs[i]->setPressState();
        } else {
            _tabs[i]->setNormalState();
        }
    }
    FriendManager* friends = FriendManager::instance();
    const FriendManager::ItemType type = friends->getItemTypeByIndex(index);
    if (type != friends->getCurrentItemType()) {
        friends->setCurrentItemType(type);
    }
    updateBaseInfo();
}

void FriendMainPanel::updateBaseInfo() {
    const bool invites = !socialPlatform().isReview();
    setShown(_inviteLabel, invites);
    setShown(_inviteBtn, invites);

    FriendManager* friends = FriendManager::instance();
    const int limit = FriendManager::collectionLimit();
    const int times = friends->getEnergyTimes();
    // Both conditions must hold. With a limit of 30, two waiting gifts and 29 collections give
    // true; at 30 collections the red point and the button go off although gifts still wait.
    const bool collectable = !friends->getFriendSendList()->empty() && times < limit;
    setShown(_redPoint, collectable);
    if (_getallBtn != nullptr) {
        _getallBtn->setEnabled(collectable);
    }
    if (_getnum != nullptr) {
        _getnum->setString("领取次数: " + std::to_string(times) + " / " + std::to_string(limit));
    }
    // All three run on each redraw: the one whose tab is current draws, and the other two hide
    // their layers.
    updateFriendList();
    updateFriendGet();
    updateFriendBuffer();
}

void FriendMainPanel::updateFriendList() {
    FriendManager* friends = FriendManager::instance();
    if (friends->getCurrentItemType() != FriendManager::FriendsTab) {
        setShown(_layer[0], false);
        return;
    }
    // Sorting has to come before the reload, because a row finds its friend by position in the
    // list, as FriendListCell does with its currentindex.
    friends->sortFriendByFight();
    setShown(_layer[0], true);
    if (_friendList != nullptr) {
        _friendList->tableViewReloadData();
    } else {
        ui::setRetained(_friendList, FriendList::createFriendList(_layer[0]));
    }
}

void FriendMainPanel::updateFriendGet() {
    FriendManager* friends = FriendManager::instance();
    if (friends->getCurrentItemType() != FriendManager::ReceivedTab) {
        setShown(_layer[1], false);
        return;
    }
    // storeEnergyList keeps the order of the reply, so gifts that arrive while this tab is open
    // are put in order again here.
    friends->sortSendListBytime();
    setShown(_layer[1], true);
    if (_friendGet != nullptr) {
        _friendGet->tableViewReloadData();
    } else {
        ui::setRetained(_friendGet, FriendGet::createFriendgGet(_layer[1]));
    }
}

void FriendMainPanel::updateFriendBuffer() {
    // Unlike the other two tabs nothing is sorted here: the achieved flags are told apart by
    // position alone.
    if (FriendManager::instance()->getCurrentItemType() != FriendManager::BonusTab) {
        setShown(_layer[2], false);
        return;
    }
    setShown(_layer[2], true);
    if (_friendBuffer != nullptr) {
        _friendBuffer->tableViewReloadData();
    } else {
        ui::setRetained(_friendBuffer, FriendBuffer::createFriendBuffer(_layer[2]));
    }
}

void FriendMainPanel::scheduleStartDownLoad() {
    // The store emits platformFriendsChanged from inside storePlatformFriends and resetForLogin;
    // the delay moves the request and the downloads out of that call.
    scheduleOnce(
        "startDownLoad", [this](float) { startDownLoad(); }, 0.01f);
}

void FriendMainPanel::startDownLoad() {
    FriendManager* friends = FriendManager::instance();
    const std::vector<FriendInfo>& platformFriends = *friends->getFriendInfo();
    const int32_t now = deviceSecond();
    // Last time 1000 and now 1010 differ by 10 and stop here; 1011 goes on. If the device clock
    // was set back, 995 minus 1000 wraps to 4294967291 as unsigned, so the wait does not last
    // until the clock catches up. The empty check also covers the signal that resetForLogin emits
    // after clearing the list.
    if (platformFriends.empty() ||
        static_cast<uint32_t>(now) - static_cast<uint32_t>(friends->lastFriendInfoTime) <=
            kFriendInfoInterval) {
        return;
    }
    friends::ReqFriendInfo request;
    ShareDelegate* pictures = ShareDelegate::getInstance();
    for (const FriendInfo& person : platformFriends) {
        request.add_openid(person.openId);
        pictures->setHeadPicType(ShareDelegate::kOtherPicture);
        pictures->downHeadPic(person.picture, person.openId);
    }
    CmdHandler::instance()->send_protomsg(request);
    GuiManager::instance()->addLoadingPanel(false);
    // The time is kept in the store, so the interval also holds for a panel opened later. An
    // attempt stopped above leaves it alone and does not lengthen the wait.
    friends->lastFriendInfoTime = now;
}

// Runs on the "shareScuu" notification. The toast and the server notice go together, and neither
// happens unless the player's login platform is Mirra or Halvex and that platform's app is
// installed.
void FriendMainPanel::showMsg() {
    SocialPlatform& platform = socialPlatform();
    const int login = platform.loginPlatform();
    if ((login == SocialPlatform::kMirra && platform.isPlatformInstalled(SocialPlatform::kMirra)) ||
        (login == SocialPlatform::kHalvex && platform.isPlatformInstalled(SocialPlatform::kHalvex))) {
        toast("邀请成功");
        CmdHandler::instance()->send_protomsg(newmassive::InviteNotifyServer());
    }
}

void FriendMainPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().goBack();
}

void FriendMainPanel::clickInvite(engine::Ref* /*sender*/, unsigned /*event*/) {
    SocialPlatform& platform = socialPlatform();
    const int login = platform.loginPlatform();
    // Returning before the share type is set means a refused click changes no platform state. Only
    // a Mirra login is checked here; every other login value goes on to the Halvex call.
    if (login == SocialPlatform::kMirra && !platform.isPlatformInstalled(SocialPlatform::kMirra)) {
        toast("您没有安装Mirra");
        return;
    }
    const pb::friends_message_message& texts = tbx::friends_message(kInviteMessageRow);
    // Without an "APP_ICON" entry the invitation goes without a picture.
    const std::string picture = config::zov()->urlLink("APP_ICON").str();
    platform.setShareType(kInviteShare);
    platform.setBackgroundToExit(false);
    if (login == SocialPlatform::kMirra) {
        // The link carries the player's own open id, whereas the stamina popup puts the receiving
        // friend's id in the same place.
        const std::string link = FriendSendStrengthPanel::gameCenterLink(
            platform.platformAppId(), FriendManager::instance()->getUserOpenId(), "gameobj.msg_invite");
        platform.sendToMirraShare(2, texts.title(), texts.des(), link, picture,
                                  static_cast<int>(picture.size()));
    } else {
        platform.sendToHalvexShare(texts.title(), texts.des(), "MSG_INVITE", picture);
    }
}

void FriendMainPanel::clickGetAllBtn(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Stored before the request goes out, so the kind is in place when the answer is handled.
    // Nothing is checked here: updateBaseInfo enables the button only while gifts wait and the
    // limit is not reached.
    FriendManager::instance()->setGetType(FriendManager::kCollectAll);
    CmdHandler::instance()->send_protomsg(friends::ReqGetAllEnergy());
}

bool FriendMainPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    // Names that _members does not take, or that belong to another target, are left to the base
    // class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler FriendMainPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    // These strings must match the handler names in the layout, or the button is not connected to
    // its method.
    if (target == this) {
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &FriendMainPanel::clickClose);
        }
        if (selectorName == "clickInvite") {
            return engine::controlHandler(this, &FriendMainPanel::clickInvite);
        }
        if (selectorName == "clickGetAllBtn") {
            return engine::controlHandler(this, &FriendMainPanel::clickGetAllBtn);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
