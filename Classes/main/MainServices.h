#pragma once
// What the scripting services read from the application shell: device and
// build facts, the channel, the network address and the wall clock. The shell
// installs its implementation; without one every answer is the default.
#include <cstdint>
#include <string>

namespace mainscreen {

struct WallClock {
    int64_t seconds = 0;       // since the epoch
    int64_t microseconds = 0;  // inside the second
};

class MainServices {
  public:
    virtual ~MainServices() = default;
    virtual std::string deviceType() { return std::string(); }
    virtual std::string osInfo() { return std::string(); }
    virtual std::string clientVersion() { return std::string(); }
    virtual int channelID() { return 0; }
    virtual std::string networkIp() { return std::string(); }
    // The real clock by default; tests fix it.
    virtual WallClock now();
};

// The installed services (defaults when none); not owned.
MainServices& mainServices();
void setMainServices(MainServices* services);

}  // namespace mainscreen
