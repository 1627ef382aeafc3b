/*
 * Shows a popup that offers to tell a friend about a stamina gift and closes after either button.
 * The receiver is not passed in: clickTellTa reads giveToOpenId, and for Halvex also mediaId, from
 * FriendManager, so both must be set before the click. The link builder is static because
 * FriendMainPanel uses it for invitations as well.
 */
#include "FriendSendStrengthPanel.h"

#include "Config.h"
#include "FriendManager.h"
#include "SocialPlatform.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "friends_message.pb.h"

namespace {

// The friends_message row that gives clickTellTa its title and description.
constexpr unsigned kStaminaMessageRow = 2;

}  // namespace

FriendSendStrengthPanel::FriendSendStrengthPanel()
    : _members{"FriendSendStrengthPanel.cpp", {ZOV_MEMBER("getStrength", _getStrength)}} {}

void FriendSendStrengthPanel::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

void FriendSendStrengthPanel::onExit() {
    // Undoes the lock taken in onEnter; without it the lock mode would stay on after the popup has
    // gone.
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

std::string FriendSendStrengthPanel::gameCenterLink(const std::string& appId, const std::string& openId,
                                                    const std::string& adTag) {
    // App id "1", open id "abc" and tag "t" give the address setting followed by
    // "/gcjump?appid=1&pf=invite&from=androidmirra&plat=mirra&originuin=abc&ADTAG=t".
    return socialPlatform().gameCenterUrl() + "/gcjump?appid=" + appId +
           "&pf=invite&from=androidmirra&plat=mirra&originuin=" + openId + "&ADTAG=" + adTag;
}

void FriendSendStrengthPanel::clickTellTa(engine::Ref* /*sender*/, unsigned /*event*/) {
    SocialPlatform& platform = socialPlatform();
    platform.setShareType(kStaminaShare);
    FriendManager* friends = FriendManager::instance();
    const pb::friends_message_message& texts = tbx::friends_message(kStaminaMessageRow);
    // Without an "APP_ICON" entry the message goes without a picture.
    const std::string picture = config::zov()->urlLink("APP_ICON").str();
    const std::string& target = friends->giveToOpenId;
    if (platform.loginPlatform() == SocialPlatform::kMirra) {
        const std::string link = gameCenterLink(platform.platformAppId(), target, "gameobj.msg_heart");
        platform.sendToMirraGameFriend(1, target, texts.title(), texts.des(), link, picture, "快来玩吧",
                                       "MSG_HEART_SEND");
    } else {
        // Taken for every login other than Mirra. The media id stands where the Mirra call has its
        // link and picture, so neither of those is used here.
        platform.sendToHdGameFriend(target, texts.title(), texts.des(), friends->mediaId, std::string(),
                                    "MSG_heart_send");
    }
    closePopup();
}

void FriendSendStrengthPanel::clickNextTime(engine::Ref* /*sender*/, unsigned /*event*/) {
    closePopup();
}

void FriendSendStrengthPanel::closePopup() {
    // Removing may release the popup while its button reports.
    retain();
    // If the parent holds the only reference, retain makes it 2 and the removal leaves 1, which
    // the autorelease pool drops later, once the button's callback has returned.
    autorelease();
    removeFromParentAndCleanup(true);
}

bool FriendSendStrengthPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler FriendSendStrengthPanel::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    // The layout's button names are matched here; others go to the base class.
    if (target == this) {
        if (selectorName == "clickTellTa") {
            return engine::controlHandler(this, &FriendSendStrengthPanel::clickTellTa);
        }
        if (selectorName == "clickNextTime") {
            return engine::controlHandler(this, &FriendSendStrengthPanel::clickNextTime);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
