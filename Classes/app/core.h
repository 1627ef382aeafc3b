#pragma once
// The platform bridge's answers that the base services need: the client
// version and channel reported by the platform, and the hand-off of an address
// the start-up screen opens in a web view. Thread-safe: the platform reports on
// its own thread and the update threads read.
#include <string>

namespace core {

// The application's version code as text; empty until the platform reported it.
std::string getClientVersion();
// The distribution channel as text; empty until reported.
std::string getChannel();
// Called by the platform bridge when it reports the device information.
void setClientVersion(const std::string& version);
void setChannel(const std::string& channel);

// While the start-up screen is open, keeps the address for it to open one
// second later in the web view; otherwise does nothing.
void openLocationUrl(const std::string& url);
// The start-up screen marks itself open or closed.
void setStartScreenOpen(bool open);
// The address kept for the start-up screen (emptied by the call); empty when none.
std::string takeLocationUrl();

}  // namespace core
