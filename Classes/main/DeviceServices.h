#pragma once
// The device and the build as the main screen reads them: the facts for the
// scripts' game information, the clocks, the process memory, the sound
// system and the resource-version watch. The shell installs its answers;
// without them each is the default (empty, 0, silent, nothing done).
#include <cstdint>
#include <string>

namespace mainscreen {

struct WallClock {
    int64_t seconds = 0;       // since the epoch
    int64_t microseconds = 0;  // inside the second
};

class DeviceServices {
  public:
    virtual ~DeviceServices() = default;
    virtual std::string deviceType() { return std::string(); }
    virtual std::string osInfo() { return std::string(); }
    virtual std::string clientVersion() { return std::string(); }
    virtual int channelID() { return 0; }
    virtual std::string networkIp() { return std::string(); }
    // The real clock by default; tests fix it.
    virtual WallClock now();
    // The millisecond clock of the bottom bar's clicks (xMstimeGetTime by default).
    virtual uint64_t clickClock();
    // The process memory figures in megabytes: used and available.
    virtual double currentUseMemory() { return 0.0; }
    virtual double availableMemory() { return 0.0; }

    // The sound system: an effect by id once (playEffect with 1), a
    // background music file, a group's sounds dropped, the music stopped
    // (its stop with `post`).
    virtual void playEffect(int) {}
    virtual void playBackgroundMusic(const std::string&, bool) {}
    virtual void clearSoundGroup(const std::string&) {}
    virtual void stopBackgroundMusic(bool) {}

    // The resource-version watch: the CRC fetch of the update service (its
    // Zov::CrcDownloadStates, 0 when none), the local and the server's CRC
    // texts, and the login cache's kicked value.
    virtual int crcDownloadState() { return 0; }
    virtual void stopDownloadCrcThread() {}
    virtual void startDownloadCrcThread() {}
    virtual std::string zovCrc() { return std::string(); }
    virtual std::string downLoadCrc() { return std::string(); }
    virtual std::string kickUserCrc() { return std::string(); }
    virtual void setKickUserCrc(const std::string&) {}
};

DeviceServices& deviceServices();
void setDeviceServices(DeviceServices* services);

}  // namespace mainscreen
