#pragma once
// The platform layer the rest of the client calls: the device facts the
// maker's Java class reported at start (MovraThirdPlatform's AppSysInfo), the
// device id, local pushes, web pages and the hand-off of an address met by
// the update download. Thread-safe where other threads call: the facts are
// read under the record's lock; openLocationUrl posts to the main thread.
#include <cstdint>
#include <string>

namespace core {

// "assets"
std::string resource_path();
// A random id made once and kept in the stored setting "zov_device_id".
std::string unique_device_identifier();
std::string getClientVersion();      // the version code
std::string getShowClientVersion();  // the version name shown to the player
std::string getChannel();
std::string getDeviceType();
std::string getOSInfo();
// The carrier's two-digit code; its name by the code's first two characters.
std::string getCarrier();
std::string GetTelComOper();
bool is_wifiConnect();
int64_t GetCurrentUseMemory();
double GetAvailableMemory();

// A reminder after delay seconds under id: a delay of 0 schedules nothing;
// with replace set the reminder with that id is removed first. The kind is
// not passed on.
void pushMessage(const std::string& text, long delay, int id, int kind, bool replace);
// A reminder at a calendar time: title, text and the two extra texts, id.
void pushMessage(const std::string& title, const std::string& text, const std::string& extra,
                 const std::string& extra2, int id);
void removeAllMessage();
// Nothing on this platform: the Java side replaces a reminder by its id.
void removeMessage(int id);
void feedbackAction();
// The system browser.
void openDownloadWeb(const std::string& url);
// A redirect address met by the update download (any thread): an http or
// https address is handed to the main thread, which passes it to the login
// road's screens (`app::PlatformScreens`); anything else is dropped.
void openLocationUrl(const std::string& url);

// Fill the device facts where no Java side reports them (the desktop host,
// tests).
void setWifiConnect(bool wifi);
void setShowClientVersion(const std::string& version);
void setClientVersion(const std::string& version);
void setChannel(const std::string& channel);

}  // namespace core
