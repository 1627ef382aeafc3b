#pragma once
// What the friend screens, the share frame and the picture downloader ask of
// the platform bridge and the session above them: the login's platform and
// open id, the session's review and share flags, the invitation link's
// settings, the profile and friend queries, the installed-app test and the
// shares. The social area sits below the shell, so it holds this one listener
// whose base methods give the defaults (no login platform, no app installed,
// nothing sent); the shell implements it and installs it at start-up. Main
// thread only.
#include <string>

class SocialPlatform {
  public:
    // The game's login platforms.
    static constexpr int kMirra = 1;
    static constexpr int kHalvex = 2;

    virtual ~SocialPlatform() = default;

    // --- the login cache ------------------------------------------------------
    virtual int loginPlatform() { return 0; }
    virtual std::string loginOpenId() { return std::string(); }

    // --- the session flags ------------------------------------------------------
    virtual bool isReview() { return false; }
    // 4 while an invitation is out, 5 while a stamina message is, 0 otherwise.
    virtual void setShareType(int /*type*/) {}
    virtual void setBackgroundToExit(bool /*on*/) {}

    // --- settings of the publisher's game-centre link ---------------------------
    // The publisher platform's app id.
    virtual std::string platformAppId() { return std::string(); }
    // The jump address's scheme, host and path prefix ("/gcjump?..." follows).
    virtual std::string gameCenterUrl() { return std::string(); }

    // --- the platform bridge ------------------------------------------------------
    // The player's own profile, and the game friends, of that platform; the
    // answers come back through the bridge.
    virtual void queryProfile(int /*platform*/) {}
    virtual void queryFriends(int /*platform*/) {}
    virtual bool isPlatformInstalled(int /*platform*/) { return false; }
    virtual void sendToMirraGameFriend(int /*act*/, const std::string& /*friendOpenId*/,
                                       const std::string& /*title*/, const std::string& /*summary*/,
                                       const std::string& /*link*/, const std::string& /*pictureUrl*/,
                                       const std::string& /*previewText*/, const std::string& /*gameTag*/) {}
    virtual void sendToHdGameFriend(const std::string& /*friendOpenId*/, const std::string& /*title*/,
                                    const std::string& /*desc*/, const std::string& /*mediaId*/,
                                    const std::string& /*messageExt*/, const std::string& /*tag*/) {}
    virtual void sendToMirraShare(int /*scene*/, const std::string& /*title*/, const std::string& /*desc*/,
                                  const std::string& /*link*/, const std::string& /*pictureUrl*/,
                                  int /*pictureUrlLength*/) {}
    virtual void sendToHalvexShare(const std::string& /*title*/, const std::string& /*desc*/,
                                   const std::string& /*tag*/, const std::string& /*pictureUrl*/) {}
    // The picture is a file name in the writable folder, without the folder.
    virtual void sendToHalvexWithPhoto(int /*scene*/, const std::string& /*text*/,
                                       const std::string& /*picture*/) {}
    virtual void sendToMirraWithPhoto(int /*scene*/, const std::string& /*picture*/) {}
};

// The installed listener; one with the default answers until one is
// installed. Installing null restores it.
SocialPlatform& socialPlatform();
void setSocialPlatform(SocialPlatform* platform);
