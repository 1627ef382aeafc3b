#pragma once
// The platform bridge's answers to the rest of the client: the device facts the
// session sends at log-in, the client version and channel, and the hand-off of
// an address the start-up screen opens in a web view. Least form: values the
// platform bridge (or the desktop host) reports through the setters; empty or
// false until then. Thread-safe: the platform reports on its own thread, the job
// and update threads read.
#include <string>

namespace core {

bool is_wifiConnect();
std::string GetTelComOper();
std::string getShowClientVersion();
// The application's version code as text; empty until the platform reported it.
std::string getClientVersion();
// The distribution channel as text; empty until reported.
std::string getChannel();

void setWifiConnect(bool wifi);
void setTelComOper(const std::string& name);
void setShowClientVersion(const std::string& version);
void setClientVersion(const std::string& version);
void setChannel(const std::string& channel);

// While the start-up screen is open, keeps the address for it to open one
// second later in the web view; otherwise does nothing.
void openLocationUrl(const std::string& url);
// The start-up screen marks itself open or closed.
void setStartScreenOpen(bool open);
// The address kept for the start-up screen (emptied by the call); empty when none.
std::string takeLocationUrl();

// Opens a page in the platform's browser. Least form: the page is kept as
// the last one asked for; the platform hand-off grows with the bridges.
void openDownloadWeb(const std::string& url);
std::string lastDownloadWeb();

}  // namespace core
