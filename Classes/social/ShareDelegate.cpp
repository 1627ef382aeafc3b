#include "ShareDelegate.h"

#include <filesystem>
#include <system_error>

#include "engine/files/FileUtils.h"

void ShareDelegate::downHeadPic(const std::string& url, const std::string& name) {
    _downloads.push_back(Download{_headPicType, url, name});
}

bool ShareDelegate::isPictureName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool ShareDelegate::existPicByOpenId(const std::string& openId) const {
    if (!isPictureName(openId)) {
        return false;
    }
    // The picture is the player's own download, never a packed resource, so
    // only the folder itself is looked at.
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    std::error_code error;
    return std::filesystem::is_regular_file(folder + openId + ".png", error);
}
