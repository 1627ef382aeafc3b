#include "core.h"

#include <mutex>

namespace core {

namespace {

struct Bridge {
    std::mutex mutex;
    std::string clientVersion;
    std::string channel;
    bool startScreenOpen = false;
    std::string locationUrl;
};

Bridge& bridge() {
    static Bridge b;
    return b;
}

}  // namespace

std::string getClientVersion() {
    std::lock_guard<std::mutex> lock(bridge().mutex);
    return bridge().clientVersion;
}

std::string getChannel() {
    std::lock_guard<std::mutex> lock(bridge().mutex);
    return bridge().channel;
}

void setClientVersion(const std::string& version) {
    std::lock_guard<std::mutex> lock(bridge().mutex);
    bridge().clientVersion = version;
}

void setChannel(const std::string& channel) {
    std::lock_guard<std::mutex> lock(bridge().mutex);
    bridge().channel = channel;
}

void openLocationUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(bridge().mutex);
    if (bridge().startScreenOpen) {
        bridge().locationUrl = url;
    }
}

void setStartScreenOpen(bool open) {
    std::lock_guard<std::mutex> lock(bridge().mutex);
    bridge().startScreenOpen = open;
}

std::string takeLocationUrl() {
    std::lock_guard<std::mutex> lock(bridge().mutex);
    std::string url;
    url.swap(bridge().locationUrl);
    return url;
}

}  // namespace core
