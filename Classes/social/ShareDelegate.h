#pragma once
// The profile-picture downloader: the platforms give players' pictures as
// URLs, and this fetches them over HTTP (the engine's client) into the
// writable folder, one request per URL at a time (a failed one may be asked
// for again), and posts "PicCompleted" on the main thread when a file is
// saved. A picture of another player is saved as "<tag>.png" (the tag is
// normally the player's open id), the player's own under the name the last
// own-picture lookup prepared ("<open id>Mirra_headPic.png" or
// "<open id>halvex_headPic.png"). Only plain file names are written or looked
// for: a tag or open id that is empty, a path, "." or ".." names no picture.
//
// A reference-counted object: the run holds one reference (getInstance makes
// it, destroyInstance lets it go) and each request holds another until it is
// answered. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class ShareDelegate : public engine::Ref {
  public:
    // How the next finished download is named.
    static constexpr int kOwnPicture = 0;    // headPicName
    static constexpr int kOtherPicture = 1;  // the request's tag + ".png"

    static ShareDelegate* getInstance();
    static bool exists();
    // The run's reference goes and the instance pointer is cleared; requests
    // still out keep the old delegate until they are answered.
    static void destroyInstance();
    ~ShareDelegate() override;

    virtual std::string getHeadPicPath() const { return _headPicPath; }
    virtual void setHeadPicPath(std::string path) { _headPicPath = std::move(path); }
    virtual std::string getHeadPicName() const { return _headPicName; }
    virtual void setHeadPicName(std::string name) { _headPicName = std::move(name); }
    virtual std::string getfriendHeadPicName() const { return _friendHeadPicName; }
    virtual void setfriendHeadPicName(std::string name) { _friendHeadPicName = std::move(name); }
    virtual int getHeadPicType() const { return _headPicType; }
    virtual void setHeadPicType(int type) { _headPicType = type; }

    // Fetches the URL unless a download of it is under way; the tag names the
    // file of another player's picture.
    void downHeadPic(const std::string& url, const std::string& tag);
    // The HTTP answer: saves the picture and posts "PicCompleted".
    void onRequestPicCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    bool isInDownloading(const std::string& url) const;
    void addToDownloadList(const std::string& url);
    // Removes the first entry equal to the URL.
    void removeFromDownloadList(const std::string& url);
    const std::vector<std::string>& getDownloadList() const { return _downloadList; }

    // True when the picture of that open id ("<open id>.png") is stored.
    bool existPicByOpenId(const std::string& openId) const;
    // Whether a picture file is stored. Mode non-zero: another player's,
    // "<name>.png"; mode 0: the player's own, whose name it prepares for the
    // next own download. Logged in through neither Mirra nor Halvex: true.
    bool exitTheProfilePic(const std::string& name, int mode);
    // Asks the platform for profiles: the friend query at most once a run
    // (mode 1, before any other call), the own profile on every call of
    // another mode.
    void getVnProfile(int mode);

    // A name from outside that names a file in the writable folder itself.
    static bool isPictureName(const std::string& name);

  private:
    ShareDelegate();
    bool fileInFolder(const std::string& name) const;

    bool _profileRequested = false;
    std::string _headPicPath;
    std::string _headPicName;
    std::string _friendHeadPicName;
    int _headPicType = kOwnPicture;
    std::vector<std::string> _downloadList;  // URLs under way
};
