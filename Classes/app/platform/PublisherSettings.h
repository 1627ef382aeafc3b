#pragma once
// The publisher SDK's settings: the platform app id, the platform app
// key (a secret), the chat-service app id, the chat-service app key (a
// secret), the payment offer id, the two payment item codes, the monthly
// gift pack's name and the game centre's jump address (scheme, host and path
// prefix of the links in invitations and stamina messages). None is compiled
// in: the ids, codes and the address come from build settings, the two keys
// from a key file read at launch. The keys are never
// logged. Read on the main thread; filled before the platform is used.
#include <string>

namespace app {

struct PublisherSettings {
    std::string platformAppId;
    std::string platformAppKey;  // secret
    std::string chatAppId;
    std::string chatAppKey;  // secret
    std::string offerId;
    std::string payItemCode;
    std::string payItemCompoundCode;
    std::string monthlyGiftName;
    std::string gameCenterUrl;
    // The settings panel's pages of the publisher's site, handed to the
    // system browser as they are: the privacy policy, the terms of service
    // and the licence contract (empty unless the deployment sets them).
    std::string privacyUrl;
    std::string servicetUrl;
    std::string privacypolicy;
    // The city menu's pages in the SDK's in-game browser, opened as they are:
    // the forum page (ending in "/forum.php") and its board id, the VIP club's
    // redirect page (ending in "?") and the game's id at the club.
    std::string forumUrl;
    std::string forumBoardId;
    std::string clubUrl;
    std::string clubGameId;
};

const PublisherSettings& publisherSettings();
void setPublisherSettings(const PublisherSettings& settings);

// The build's ids and codes (empty when the build supplies none) and the keys
// of a key file: "platform_app_key=..." and "chat_app_key=..." lines. A
// missing or unreadable file leaves both keys empty; false then. A key file
// that others may open is narrowed to 0600, with one trace line naming it.
bool loadPublisherSettings(const std::string& keyFilePath);

// The two keys of a key file's text into out (other entries are ignored). A
// text longer than a key file can be, or with a line longer than one, gives
// false and leaves both keys empty.
bool parsePublisherKeys(const std::string& text, PublisherSettings* out);

}  // namespace app
