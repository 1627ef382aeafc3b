/*
 * Answers the client's questions about the device and build, and forwards its requests to the
 * platform. The getters read single fields of the record held by MovraThirdPlatform, and the
 * setters change that same record through editInfo, so a value set here is what the getters return
 * next. The device id lives apart from it, in the stored settings, and is made on first use.
 * Reminders, feedback and the browser go straight to MovraThirdPlatform, while a redirect address
 * is checked and then queued for the main thread.
 */
#include "core.h"

#include <openssl/rand.h>

#include <cctype>
#include <cstdio>

#include "MovraThirdPlatform.h"
#include "PlatformScreens.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/files/UserDefault.h"

namespace core {

namespace {

constexpr const char* kDeviceIdKey = "zov_device_id";

// Reads the whole record, lets edit change it and stores the whole record back. Two overlapping
// calls would both start from the old record, and the later store would undo the earlier change.
template <class Edit>
void editInfo(Edit edit) {
    // The record is written at start-up only; one writer at a time is enough.
    AppSysInfo info = MovraThirdPlatform::appSysInfo();
    edit(info);
    MovraThirdPlatform::setAppSysInfo(info);
}

// Turns 16 random bytes into 32 lowercase hex digits, high half first: 0xA7 becomes "a7". Returns
// an empty string if the generator fails.
std::string newDeviceId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) {
        return std::string();
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id.push_back(kDigits[b >> 4]);
        id.push_back(kDigits[b & 0x0F]);
    }
    return id;
}

bool isWebAddress(const std::string& url) {
    auto startsWith = [&url](const char* prefix) {
        const std::string p(prefix);
        if (url.size() <= p.size()) {
            return false;
        }
        for (size_t i = 0; i < p.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) {
                return false;
            }
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

std::string resource_path() {
    return "assets";
}

std::string unique_device_identifier() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    std::string id = settings->getStringForKey(kDeviceIdKey);
    // An empty stored value counts as no id, so if newDeviceId failed earlier, the next call tries
    // again.
    if (id.empty()) {
        id = newDeviceId();
        settings->setStringForKey(kDeviceIdKey, id);
        settings->flush();
    }
    engine::EngineLog::log("unique_device_identifier uuid %s", id.c_str());
    return id;
}

std::string getClientVersion() {
    return MovraThirdPlatform::appSysInfo().versionCode;
}

std::string getShowClientVersion() {
    return MovraThirdPlatform::appSysInfo().versionName;
}

std::string getChannel() {
    return MovraThirdPlatform::appSysInfo().channel;
}

std::string getDeviceType() {
    return MovraThirdPlatform::appSysInfo().model;
}

std::string getOSInfo() {
    return MovraThirdPlatform::appSysInfo().os;
}

std::string getCarrier() {
    const std::string carrier = MovraThirdPlatform::appSysInfo().carrier;
    engine::EngineLog::log("getCarrier:%s", carrier.c_str());
    return carrier;
}

std::string GetTelComOper() {
    // Taking at most two characters from position 0 is valid even on an empty carrier, which then
    // matches nothing and gives "Other-4G". "01" gives the second name, while a longer code such
    // as "46001" is cut to "46" and also falls through.
    const std::string code = MovraThirdPlatform::appSysInfo().carrier.substr(0, 2);
    if (code == "00" || code == "02" || code == "07") {
        return "中国移动";
    }
    if (code == "01" || code == "06") {
        return "中国联通";
    }
    if (code == "03" || code == "05") {
        return "中国电信";
    }
    if (code == "20") {
        return "中国铁通";
    }
    return "Other-4G";
}

bool is_wifiConnect() {
    return MovraThirdPlatform::appSysInfo().wifi;
}

int64_t GetCurrentUseMemory() {
    return 0;
}

double GetAvailableMemory() {
    return 100.0;
}

void pushMessage(const std::string& text, long delay, int id, int /*kind*/, bool replace) {
    // This test comes before the replace step, so a zero delay leaves an existing reminder with
    // that id alone.
    if (delay == 0) {
        return;
    }
    if (replace) {
        removeMessage(id);
    }
    MovraThirdPlatform::pushMessage(text, static_cast<int64_t>(delay), id);
}

void pushMessage(const std::string& title, const std::string& text, const std::string& extra,
                 const std::string& extra2, int id) {
    MovraThirdPlatform::pushMessage(title, text, extra, extra2, id);
}

void removeAllMessage() {
    MovraThirdPlatform::removeAllMessage();
}

void removeMessage(int /*id*/) {}

void feedbackAction() {
    MovraThirdPlatform::feedBackAction();
}

void openDownloadWeb(const std::string& url) {
    engine::EngineLog::log("open andriod webView");
    MovraThirdPlatform::openUrl(url);
}

void openLocationUrl(const std::string& url) {
    // The address comes from a server's redirect: only a web address may
    // reach the browser.
    if (!isWebAddress(url)) {
        engine::EngineLog::log("openLocationUrl: not a web address, dropped");
        return;
    }
    engine::Director* director = engine::Director::getInstanceIfExists();
    if (!director) {
        return;  // no main loop runs to show it
    }
    // The address is captured by value because the task runs later, when the caller's string may
    // be gone.
    director->getMainThreadQueue().post([url] { app::platformScreens().showLocationUrl(url); });
}

void setWifiConnect(bool wifi) {
    editInfo([wifi](AppSysInfo& info) { info.wifi = wifi; });
}

void setShowClientVersion(const std::string& version) {
    // Capturing by reference is enough here: editInfo runs the lambda before it returns.
    editInfo([&version](AppSysInfo& info) { info.versionName = version; });
}

void setClientVersion(const std::string& version) {
    editInfo([&version](AppSysInfo& info) { info.versionCode = version; });
}

void setChannel(const std::string& channel) {
    editInfo([&channel](AppSysInfo& info) { info.channel = channel; });
}

}  // namespace core
