#pragma once
// The platform layer's device facts that the session sends at log-in. Least
// form: values the platform bridge (or the desktop host) reports through the
// setters; empty or false until then. Any thread.
#include <string>

namespace core {
bool is_wifiConnect();
std::string GetTelComOper();
std::string getShowClientVersion();
std::string getClientVersion();
std::string getChannel();

void setWifiConnect(bool wifi);
void setTelComOper(const std::string& name);
void setShowClientVersion(const std::string& version);
void setClientVersion(const std::string& version);
void setChannel(const std::string& channel);
}  // namespace core
