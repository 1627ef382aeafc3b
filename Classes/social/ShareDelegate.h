#pragma once
// The head-picture downloader of the platform profiles. Least form: it keeps
// the kind of the next downloads and the downloads asked for (URL and file
// name), in order; the HTTP fetch and the saving grow with the friend
// screens.
#include <string>
#include <vector>

#include "Singleton.h"

class ShareDelegate : public Zov::Singleton<ShareDelegate> {
  public:
    struct Download {
        int headPicType = 0;  // 0 the player's own picture, 1 a friend's
        std::string url;
        std::string name;
    };

    void setHeadPicType(int type) { _headPicType = type; }
    int getHeadPicType() const { return _headPicType; }
    void downHeadPic(const std::string& url, const std::string& name);
    const std::vector<Download>& downloads() const { return _downloads; }
    // True when the picture of that open id ("<open id>.png" in the writable
    // folder) is stored. An open id that is not a plain file name (empty, a
    // path, "." or "..") names no picture.
    bool existPicByOpenId(const std::string& openId) const;
    static bool isPictureName(const std::string& name);

  private:
    int _headPicType = 0;
    std::vector<Download> _downloads;
};
