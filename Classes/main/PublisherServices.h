#pragma once
// The publisher's platform as the city, the settings and the main frame
// reach it: its notice, its SDK's pages, the publisher's own pages and the
// browsers that open them. The shell installs its answers; without them each
// is the default (nothing done, empty, false, 0).
#include <string>

namespace mainscreen {

// The publisher's forum and VIP-club pages, as the build sets them (empty:
// not set): the forum page's address and board id, the club's redirect
// address and the game's id there.
struct PublisherPages {
    std::string forumUrl;
    std::string forumBoardId;
    std::string clubUrl;
    std::string clubGameId;
};

class PublisherServices {
  public:
    virtual ~PublisherServices() = default;
    // The platform notice: gameconfig's notice state and id, the platform's page.
    virtual bool noticeState() { return false; }
    virtual void setNoticeState(bool) {}
    virtual int noticeId() { return 0; }
    virtual void showNoticeWithId(int) {}
    // The platform's feedback screen, and the platform SDK's own profile and
    // game friends of a platform.
    virtual void feedbackAction() {}
    virtual void sdkProfile(int) {}
    virtual void sdkFriendsDetain(int) {}
    // The publisher's pages: the privacy policy, the terms of service and the
    // licence contract, as the publisher settings hold them (empty: none);
    // the forum and the club.
    virtual std::string privacyUrl() { return std::string(); }
    virtual std::string servicetUrl() { return std::string(); }
    virtual std::string privacypolicy() { return std::string(); }
    virtual PublisherPages publisherPages() { return PublisherPages(); }
    // A page opened in the system browser (core::openDownloadWeb), or in the
    // platform SDK's in-game browser (MovraThirdPlatform::VnOpenUrl).
    virtual void openSystemBrowser(const std::string&) {}
    virtual void openInGameBrowser(const std::string&) {}
};

PublisherServices& publisherServices();
void setPublisherServices(PublisherServices* services);

}  // namespace mainscreen
