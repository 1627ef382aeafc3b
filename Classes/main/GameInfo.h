#pragma once
// Facts the scripts and the client event log read: time, device, version and
// the player's main record. Answers are returned by value.
#include <cstdint>
#include <string>

namespace Zov {
// The wall clock in milliseconds (seconds * 1000 + microseconds / 1000).
uint64_t timeGetTime();
}  // namespace Zov

class GameInfo {
  public:
    // Local time as "%Y/%m/%d %H:%M:%S " (with the final space).
    static std::string getTime();
    static std::string getDeviceInfo();
    static std::string getOSInfo();
    static std::string getGameVersion();
    // From the stored main record; "" and 0 before there is one.
    static std::string getName();
    static int getLevel();
    static int getVipLevel();
    static int getMoney();
    static int getChannel();
    // The 64-bit character id in decimal; "" before the main record.
    static std::string getRoleID();
    static std::string getNetworkIP();
    // Sends `massive::ClientEventLog` with `data` = text; the kind is unused.
    static void sendClientEvnetLog(int kind, const std::string& text);
};
