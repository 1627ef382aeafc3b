/*
 * Draws one row of the gift list and sends the request to collect it. The table sets an index and
 * calls updateBaseInfo, which finds the gift by that index and then the sender's game and platform
 * records by open id. clickBtnGet looks the gift up again in the same way. The cell keeps no copy
 * of the gift, so a changed list shows only at the next redraw. Saved pictures trigger redraws
 * too, from the subscription in onCreate until the destructor ends it.
 */
#include "FriendGetCell.h"

#include "CmdHandler.h"
#include "FriendManager.h"
#include "GameTime.h"
#include "SceneMainCharacter.h"
#include "ShareMain.h"
#include "SocialPlatform.h"
#include "engine/core/NotificationCenter.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "friend.pb.h"
#include "notifymanager.h"

namespace {

constexpr int kCollectRefused = 33003;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

}  // namespace

// Each entry ties a layout name to the field that receives the node, and the two may differ:
// "m_pVipTagSp" fills _vipTagSp. A new layout member needs both a field and an entry here.
FriendGetCell::FriendGetCell()
    : _members{"FriendGetCell.cpp",
               {
                   ZOV_MEMBER("bigFace", _bigFace),
                   ZOV_MEMBER("userName", _userName),
                   ZOV_MEMBER("describetion", _describetion),
                   ZOV_MEMBER("timer", _timer),
                   ZOV_MEMBER("getBtn", _getBtn),
                   ZOV_MEMBER("enableBtn", _enableBtn),
                   ZOV_MEMBER("m_pVipTagSp", _vipTagSp),
                   ZOV_MEMBER("m_pSVipTagSp", _sVipTagSp),
                   ZOV_MEMBER("hdSprite", _hdSprite),
               }} {}

// The observer's lambda captures this, so it has to be removed before the cell is gone.
FriendGetCell::~FriendGetCell() {
    engine::NotificationCenter::getInstance()->removeObserver(this, "PicCompleted");
}

void FriendGetCell::onCreate() {
    CCBIPanel::onCreate();
    // Both tags start hidden because updateBaseInfo returns before it reaches them when the sender
    // has no record.
    setShown(_vipTagSp, false);
    setShown(_sVipTagSp, false);
    engine::NotificationCenter::getInstance()->addObserver(this, "PicCompleted",
                                                           [this](engine::Ref*) { updateBaseInfo(); });
}

void FriendGetCell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// On any other platform both sprites keep the visibility they had.
void FriendGetCell::refreshView() {
    const int platform = socialPlatform().loginPlatform();
    if (platform == SocialPlatform::kMirra) {
        setShown(_hdSprite, false);
        setShown(_bigFace, true);
    } else if (platform == SocialPlatform::kHalvex) {
        setShown(_hdSprite, true);
        setShown(_bigFace, false);
    }
}

// The bounds are tested upwards and the divisions round down: 3599 s gives 59 minutes, 3600 s
// gives 1 hour, 86399 s gives 23 hours and 2591999 s gives 29 days.
std::string FriendGetCell::ageText(int32_t elapsed) {
    if (elapsed <= 59) {
        return "刚刚";
    }
    if (elapsed <= 3599) {
        return std::to_string(elapsed / 60) + "分钟前";
    }
    if (elapsed <= 86399) {
        return std::to_string(elapsed / 3600) + "小时前";
    }
    if (elapsed <= kOldestShown) {
        return std::to_string(elapsed / 86400) + "天前";
    }
    return std::string();
}

void FriendGetCell::updateBaseInfo() {
    FriendManager* friends = FriendManager::instance();
    const std::vector<friends::ReqGetEnergy>& gifts = *friends->getFriendSendList();
    // The list can be shorter now than when the index was set; the row then keeps its last
    // drawing.
    if (_currentindex < 0 || static_cast<size_t>(_currentindex) >= gifts.size()) {
        return;
    }
    const friends::ReqGetEnergy& gift = gifts[static_cast<size_t>(_currentindex)];
    const int limit = FriendManager::collectionLimit();
    const int times = friends->getEnergyTimes();
    // The row's own test is "not above" the limit, the screen's "below" it.
    if (_getBtn != nullptr) {
        _getBtn->setEnabled(times <= limit);
    }
    // With a limit of 20, for example, a count of 20 still leaves the collect button enabled,
    // while 21 disables it and shows the twin.
    setShown(_enableBtn, times > limit);

    const FriendInfomation* record = friends->getFriendInfoByOpenId(gift.from_open_id());
    // The button state above needs no record; the tags, age, name and picture below do, and stay
    // as they were without one.
    if (record == nullptr) {
        return;
    }
    const SceneMainCharacter* player =
        SceneMainCharacter::exists() ? SceneMainCharacter::instance() : nullptr;
    // Without a player, or with the player's switch off, both tags are hidden whatever the
    // sender's state is.
    const bool tagsOn = player != nullptr && player->getMirraVipOn();
    setShown(_sVipTagSp, tagsOn && record->data.mirravipstate() == 1);
    setShown(_vipTagSp, tagsOn && record->data.mirravipstate() == 2);

    // Milliseconds become seconds here, the unit ageText works in.
    const int32_t now = static_cast<int32_t>(GameTime::instance()->GetServerMSTime() / 1000);
    // Signed, so a gift stamped in the future reads as just sent.
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - gift.create_time());
    // With now at 100 and a stamp of 105, elapsed is -5 and falls into the first band of ageText.
    const std::string age = ageText(elapsed);
    if (_timer != nullptr && !age.empty()) {
        _timer->setString(age);
    }

    const FriendInfo* platformRecord = friends->getOtherInfoByOpenId(gift.from_open_id());
    const int platform = socialPlatform().loginPlatform();
    if (platform == SocialPlatform::kMirra) {
        // The nickname needs the platform's record; until there is one the label keeps its text.
        if (_userName != nullptr && platformRecord != nullptr) {
            _userName->setString(platformRecord->nickName);
        }
        setShown(_hdSprite, false);
        ShareMain::setUserHeadPic(_bigFace, gift.from_open_id(), 1);
    } else if (platform == SocialPlatform::kHalvex) {
        if (_hdSprite != nullptr) {
            _hdSprite->setScale(kHalvexScale);
        }
        if (_userName != nullptr && platformRecord != nullptr) {
            _userName->setString(platformRecord->nickName);
        }
        setShown(_bigFace, false);
        ShareMain::setUserHeadPic(_hdSprite, gift.from_open_id(), 1);
    }
}

void FriendGetCell::clickBtnGet(engine::Ref* /*sender*/, unsigned /*event*/) {
    FriendManager* friends = FriendManager::instance();
    const std::vector<friends::ReqGetEnergy>& gifts = *friends->getFriendSendList();
    if (_currentindex < 0 || static_cast<size_t>(_currentindex) >= gifts.size()) {
        return;
    }
    const friends::ReqGetEnergy& gift = gifts[static_cast<size_t>(_currentindex)];
    // The kind and the gift go into the store before the request is sent: the popup opened by the
    // reply picks its controls by the kind, and its clickSend addresses the gift in return from
    // the stored one.
    friends->setGetType(FriendManager::kCollectOne);
    friends->setFromId(gift);
    // The request repeats the gift's own fields. The row is not removed here; the reply handler
    // asks for a new list instead.
    friends::ReqGetEnergy request;
    request.set_from_char_id(gift.from_char_id());
    request.set_from_open_id(gift.from_open_id());
    request.set_from_name(gift.from_name());
    request.set_create_time(gift.create_time());
    CmdHandler::instance()->send_protomsg(request);
}

void FriendGetCell::clickEnableBtn(engine::Ref* /*sender*/, unsigned /*event*/) {
    notifymanager::instance()->showMsgErrorCode(kCollectRefused, nullptr, notifymanager::Notify2, 0.0f);
}

bool FriendGetCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// The strings must equal the selector names in the layout; any other name or target goes to the
// base class.
engine::ControlHandler FriendGetCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickBtnGet") {
            return engine::controlHandler(this, &FriendGetCell::clickBtnGet);
        }
        if (selectorName == "clickEnableBtn") {
            return engine::controlHandler(this, &FriendGetCell::clickEnableBtn);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
