/*
 * Gives the social area one interface over three sources, each fetched anew on every call, so
 * nothing is cached here. Login identity comes from userLogoManager, session flags from gameconfig
 * and link settings from publisherSettings. Queries and shares go to the static calls of
 * MovraThirdPlatform with their arguments unchanged and in the same order.
 */
#include "ShellSocialPlatform.h"

#include "MovraThirdPlatform.h"
#include "PublisherSettings.h"
#include "gameconfig.h"
#include "userLogoManager.h"

namespace app {

int ShellSocialPlatform::loginPlatform() {
    return userLogoManager::instance()->platform();
}

std::string ShellSocialPlatform::loginOpenId() {
    return userLogoManager::instance()->openid();
}

bool ShellSocialPlatform::isReview() {
    return gameconfig::instance()->isReview();
}

void ShellSocialPlatform::setShareType(int type) {
    gameconfig::instance()->setShareType(type);
}

void ShellSocialPlatform::setBackgroundToExit(bool on) {
    gameconfig::instance()->setBackgroundToExit(on);
}

// Returns a copy, so the caller's string is unaffected if the settings change later.
std::string ShellSocialPlatform::platformAppId() {
    return publisherSettings().platformAppId;
}

std::string ShellSocialPlatform::gameCenterUrl() {
    return publisherSettings().gameCenterUrl;
}

// Returns nothing, so a caller cannot read the profile from this call; the same holds for
// queryFriends.
void ShellSocialPlatform::queryProfile(int platform) {
    MovraThirdPlatform::VnProfile(platform);
}

void ShellSocialPlatform::queryFriends(int platform) {
    MovraThirdPlatform::VnFriendsDetain(platform);
}

bool ShellSocialPlatform::isPlatformInstalled(int platform) {
    return MovraThirdPlatform::VnIsPlatformInstalled(platform);
}

// Seven strings follow act, so the compiler cannot notice two of them swapped; keep this order
// equal to the bridge's.
void ShellSocialPlatform::sendToMirraGameFriend(int act, const std::string& friendOpenId,
                                                const std::string& title, const std::string& summary,
                                                const std::string& link, const std::string& pictureUrl,
                                                const std::string& previewText, const std::string& gameTag) {
    MovraThirdPlatform::VnSendToMirraGameFriend(act, friendOpenId, title, summary, link, pictureUrl,
                                                previewText, gameTag);
}

void ShellSocialPlatform::sendToHdGameFriend(const std::string& friendOpenId, const std::string& title,
                                             const std::string& desc, const std::string& mediaId,
                                             const std::string& messageExt, const std::string& tag) {
    MovraThirdPlatform::VnSendToHdGameFriend(friendOpenId, title, desc, mediaId, messageExt, tag);
}

// The length is passed on as given and is not checked against pictureUrl, so the caller must keep
// the two in step.
void ShellSocialPlatform::sendToMirraShare(int scene, const std::string& title, const std::string& desc,
                                           const std::string& link, const std::string& pictureUrl,
                                           int pictureUrlLength) {
    MovraThirdPlatform::VnSendToMirraShare(scene, title, desc, link, pictureUrl, pictureUrlLength);
}

// Here the tag stands before the picture, while sendToMirraGameFriend takes its tag last.
void ShellSocialPlatform::sendToHalvexShare(const std::string& title, const std::string& desc,
                                            const std::string& tag, const std::string& pictureUrl) {
    MovraThirdPlatform::VnSendToHalvexShare(title, desc, tag, pictureUrl);
}

void ShellSocialPlatform::sendToHalvexWithPhoto(int scene, const std::string& text,
                                                const std::string& picture) {
    MovraThirdPlatform::VnSendToHalvexWithPhoto(scene, text, picture);
}

void ShellSocialPlatform::sendToMirraWithPhoto(int scene, const std::string& picture) {
    MovraThirdPlatform::VnSendToMirraWithPhoto(scene, picture);
}

}  // namespace app
