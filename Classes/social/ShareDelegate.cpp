/*
 * Fetches profile pictures by URL and keeps them as PNG files in the writable folder. downHeadPic
 * sends a request and lists its URL, and onRequestPicCompleted takes the URL off the list, decodes
 * the body, chooses a file name and posts the notification. That name depends on shared state: the
 * picture type, and for the player's own picture the name that exitTheProfilePic prepared, both as
 * they stand when the answer arrives.
 */
#include "ShareDelegate.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "SocialPlatform.h"
#include "engine/core/EngineLog.h"
#include "engine/core/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/textures/Image.h"

namespace {

ShareDelegate* g_instance = nullptr;

// File names are appended straight to this folder, so a missing end slash is added: "/data/files"
// becomes "/data/files/". An empty path stays empty.
std::string writableFolder() {
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace

ShareDelegate* ShareDelegate::getInstance() {
    if (g_instance == nullptr) {
        g_instance = new ShareDelegate();
    }
    return g_instance;
}

bool ShareDelegate::exists() {
    return g_instance != nullptr;
}

void ShareDelegate::destroyInstance() {
    if (g_instance != nullptr) {
        ShareDelegate* doomed = g_instance;
        // Cleared before the release, so from here on exists() is false and getInstance makes a
        // new delegate, even if a pending request keeps this one alive.
        g_instance = nullptr;
        doomed->release();
    }
}

ShareDelegate::ShareDelegate() : _headPicPath(writableFolder()) {}

ShareDelegate::~ShareDelegate() {
    // A delegate kept alive by a request can die after a new one was made; the test keeps it from
    // clearing its successor's pointer.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

bool ShareDelegate::isPictureName(const std::string& name) {
    // Both slashes are refused, so a name can't lead into another folder. A NUL is refused because
    // the system's file calls would stop reading the name there.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool ShareDelegate::fileInFolder(const std::string& name) const {
    // Pictures are the player's own downloads, never packed resources: only
    // the folder itself is looked at.
    std::error_code error;
    // With the error code passed in, a failed lookup counts as "not stored" instead of throwing.
    return isPictureName(name) && std::filesystem::is_regular_file(_headPicPath + name, error);
}

void ShareDelegate::downHeadPic(const std::string& url, const std::string& tag) {
    if (isInDownloading(url)) {
        return;
    }
    engine::EngineLog::log("url = %s", url.c_str());
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag(tag);
    // The lambda holds a bare this; it relies on the request keeping its target, the first
    // argument, alive until the answer.
    request->setResponseCallback(this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
        onRequestPicCompleted(client, response);
    });
    engine::HttpClient::getInstance()->send(request);
    addToDownloadList(url);
    // Gives up the reference that came with new; from here the request lives by the client's hold
    // on it.
    request->release();
}

void ShareDelegate::onRequestPicCompleted(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
    if (response == nullptr || response->getHttpRequest() == nullptr) {
        engine::EngineLog::log("[onRequestZovCompleted] http请求返回为空");
        return;
    }
    const engine::HttpRequest* request = response->getHttpRequest();
    const std::string url = request->getUrl();
    if (!response->isSucceed()) {
        engine::EngineLog::log("[onRequestZovCompleted] 连接错误:%s", response->getErrorBuffer().c_str());
        removeFromDownloadList(url);
        return;
    }
    // Done before the body is examined, so a URL whose answer turns out to be no picture, or can't
    // be written, may be asked for again.
    removeFromDownloadList(url);
    engine::EngineLog::log("down finish %s", url.c_str());
    const std::vector<char>& body = response->getResponseData();
    engine::Image image;
    if (!image.initWithImageData(reinterpret_cast<const unsigned char*>(body.data()), body.size())) {
        engine::EngineLog::log("picture of %s not saved: the body is no picture", url.c_str());
        return;
    }
    const bool other = _headPicType == kOtherPicture;
    const std::string name = other ? request->getTag() + ".png" : _headPicName;
    // For another player the bare tag is tested, not the name with its ending: an empty tag would
    // make ".png" and ".." would make "...png", and both would pass as plain names.
    if (!(other ? isPictureName(request->getTag()) : isPictureName(name))) {
        engine::EngineLog::log("picture of %s not saved: no plain file name", url.c_str());
        return;
    }
    const std::string path = _headPicPath + name;
    engine::EngineLog::log("save file%s", path.c_str());
    std::string png;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The picture is encoded anew whatever format it came in, so the content fits the ".png"
    // ending.
    if (!image.encodePng(&png) || !out.write(png.data(), static_cast<std::streamsize>(png.size()))) {
        engine::EngineLog::log("picture %s not written", path.c_str());
        return;
    }
    // Closed before the post, so that a listener that opens the file at once finds it fully
    // written.
    out.close();
    engine::NotificationCenter::getInstance()->postNotification("PicCompleted");
}

bool ShareDelegate::isInDownloading(const std::string& url) const {
    return std::find(_downloadList.begin(), _downloadList.end(), url) != _downloadList.end();
}

void ShareDelegate::addToDownloadList(const std::string& url) {
    _downloadList.push_back(url);
}

void ShareDelegate::removeFromDownloadList(const std::string& url) {
    const auto it = std::find(_downloadList.begin(), _downloadList.end(), url);
    if (it != _downloadList.end()) {
        _downloadList.erase(it);
    }
}

bool ShareDelegate::existPicByOpenId(const std::string& openId) const {
    return isPictureName(openId) && fileInFolder(openId + ".png");
}

// The folder is set afresh on each call, which undoes an earlier setHeadPicPath. On the early
// return neither picture name is touched, while the other branches store a name even when the
// answer is false.
bool ShareDelegate::exitTheProfilePic(const std::string& name, int mode) {
    _headPicPath = writableFolder();
    const int platform = socialPlatform().loginPlatform();
    if (platform != SocialPlatform::kMirra && platform != SocialPlatform::kHalvex) {
        return true;
    }
    if (mode != 0) {
        _friendHeadPicName = name + ".png";
        return isPictureName(name) && fileInFolder(_friendHeadPicName);
    }
    _headPicName = socialPlatform().loginOpenId() +
                   (platform == SocialPlatform::kMirra ? "Mirra_headPic.png" : "halvex_headPic.png");
    return fileInFolder(_headPicName);
}

void ShareDelegate::getVnProfile(int mode) {
    const int platform = socialPlatform().loginPlatform();
    if (!_profileRequested) {
        if (mode == 1) {
            socialPlatform().queryFriends(platform);
        }
        // The first call sets the flag whatever its mode. Modes 1, 1 send one friend query; modes
        // 0, 1 send one profile query and no friend query at all.
        _profileRequested = true;
    }
    if (mode != 1) {
        socialPlatform().queryProfile(platform);
    }
}
