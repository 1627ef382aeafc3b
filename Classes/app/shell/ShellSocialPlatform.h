#pragma once
// The shell's answers to the social area (`SocialPlatform`): the login
// cache's platform and open id, the session flags, the publisher settings'
// game-centre link, and the platform bridge's profile and friend queries,
// installed-app test and shares. `app::installFeatureListeners` installs it.
#include "SocialPlatform.h"

namespace app {

class ShellSocialPlatform : public SocialPlatform {
  public:
    int loginPlatform() override;
    std::string loginOpenId() override;
    bool isReview() override;
    void setShareType(int type) override;
    void setBackgroundToExit(bool on) override;
    std::string platformAppId() override;
    std::string gameCenterUrl() override;
    void queryProfile(int platform) override;
    void queryFriends(int platform) override;
    bool isPlatformInstalled(int platform) override;
    void sendToMirraGameFriend(int act, const std::string& friendOpenId, const std::string& title,
                               const std::string& summary, const std::string& link,
                               const std::string& pictureUrl, const std::string& previewText,
                               const std::string& gameTag) override;
    void sendToHdGameFriend(const std::string& friendOpenId, const std::string& title,
                            const std::string& desc, const std::string& mediaId,
                            const std::string& messageExt, const std::string& tag) override;
    void sendToMirraShare(int scene, const std::string& title, const std::string& desc,
                          const std::string& link, const std::string& pictureUrl,
                          int pictureUrlLength) override;
    void sendToHalvexShare(const std::string& title, const std::string& desc, const std::string& tag,
                           const std::string& pictureUrl) override;
    void sendToHalvexWithPhoto(int scene, const std::string& text, const std::string& picture) override;
    void sendToMirraWithPhoto(int scene, const std::string& picture) override;
};

}  // namespace app
