/*
 * Stores what the platform reports in one mutex-guarded structure and hands out copies to readers
 * on other threads. The simple getters and setters go through `read` and `write`, which take a
 * pointer to the field concerned. The start-up screen's address needs two fields at once and so
 * takes the lock itself, and the last browser page has a separate lock.
 */
#include "core.h"

#include <mutex>

namespace core {

namespace {

struct Bridge {
    std::mutex mutex;
    bool wifi = false;
    std::string telecom;
    std::string showVersion;
    std::string clientVersion;
    std::string channel;
    bool startScreenOpen = false;
    std::string locationUrl;
};

Bridge& bridge() {
    static Bridge b;
    return b;
}

// The result is copied before the lock is released, so a later `write` cannot change a string the
// caller holds.
template <class T>
T read(T Bridge::*field) {
    std::lock_guard<std::mutex> lock(bridge().mutex);
    return bridge().*field;
}

template <class T>
void write(T Bridge::*field, const T& value) {
    std::lock_guard<std::mutex> lock(bridge().mutex);
    bridge().*field = value;
}

}  // namespace

bool is_wifiConnect() {
    return read(&Bridge::wifi);
}
std::string GetTelComOper() {
    return read(&Bridge::telecom);
}
std::string getShowClientVersion() {
    return read(&Bridge::showVersion);
}
std::string getClientVersion() {
    return read(&Bridge::clientVersion);
}
std::string getChannel() {
    return read(&Bridge::channel);
}

void setWifiConnect(bool wifi) {
    write(&Bridge::wifi, wifi);
}
void setTelComOper(const std::string& name) {
    write(&Bridge::telecom, name);
}
void setShowClientVersion(const std::string& version) {
    write(&Bridge::showVersion, version);
}
void setClientVersion(const std::string& version) {
    write(&Bridge::clientVersion, version);
}
void setChannel(const std::string& channel) {
    write(&Bridge::channel, channel);
}

void openLocationUrl(const std::string& url) {
    // The flag and the address are handled under one lock, so the screen cannot be marked closed
    // in between. Calling `read` or `write` here would deadlock, because the mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(bridge().mutex);
    if (bridge().startScreenOpen) {
        bridge().locationUrl = url;
    }
}

// Closing the screen does not discard an address already kept; `takeLocationUrl` can still return
// it.
void setStartScreenOpen(bool open) {
    write(&Bridge::startScreenOpen, open);
}

std::string takeLocationUrl() {
    std::lock_guard<std::mutex> lock(bridge().mutex);
    std::string url;
    // Fetching and emptying happen in one locked step, so an address is handed out once and a
    // second call gets an empty string.
    url.swap(bridge().locationUrl);
    return url;
}

namespace {
std::mutex g_webMutex;
std::string g_lastWeb;
}  // namespace

void openDownloadWeb(const std::string& url) {
    std::lock_guard<std::mutex> lock(g_webMutex);
    g_lastWeb = url;
}

std::string lastDownloadWeb() {
    std::lock_guard<std::mutex> lock(g_webMutex);
    return g_lastWeb;
}

}  // namespace core
