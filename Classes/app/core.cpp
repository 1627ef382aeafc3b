#include "core.h"

#include <mutex>

namespace core {
namespace {
std::mutex g_mutex;
struct Facts {
    bool wifi = false;
    std::string telecom, showVersion, version, channel;
};
Facts& facts() {
    static Facts f;
    return f;
}
}  // namespace

bool is_wifiConnect() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return facts().wifi;
}
std::string GetTelComOper() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return facts().telecom;
}
std::string getShowClientVersion() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return facts().showVersion;
}
std::string getClientVersion() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return facts().version;
}
std::string getChannel() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return facts().channel;
}
void setWifiConnect(bool wifi) {
    std::lock_guard<std::mutex> lock(g_mutex);
    facts().wifi = wifi;
}
void setTelComOper(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_mutex);
    facts().telecom = name;
}
void setShowClientVersion(const std::string& version) {
    std::lock_guard<std::mutex> lock(g_mutex);
    facts().showVersion = version;
}
void setClientVersion(const std::string& version) {
    std::lock_guard<std::mutex> lock(g_mutex);
    facts().version = version;
}
void setChannel(const std::string& channel) {
    std::lock_guard<std::mutex> lock(g_mutex);
    facts().channel = channel;
}
}  // namespace core
