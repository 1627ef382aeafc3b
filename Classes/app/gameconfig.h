#pragma once
// Session flags of the application shell: the run, maintenance and update flags
// the session reads and writes from the main thread and the job thread (atomics),
// the selected zone and the two resource version texts the update service stores
// (under a lock: the update threads store, the main screen reads).
#include <atomic>
#include <string>

class gameconfig {
  public:
    static bool getIsGameRun() { return s_isGameRun.load(); }
    static void setIsGameRun(bool run) { s_isGameRun.store(run); }
    static int getIsMaintenance() { return s_isMaintenance.load(); }
    static void setIsMaintenance(int maintenance) { s_isMaintenance.store(maintenance); }
    static unsigned getForceUpdate() { return s_forceUpdate.load(); }
    static void setForceUpdate(unsigned force) { s_forceUpdate.store(force); }

    // The selected zone id, read once from the stored setting "zone" (0 when
    // none) and cached. Main thread.
    static int getzone();
    // Selects a zone (cached and stored in the setting "zone"). Main thread.
    static void setzone(int zone);

    // The selected zone's file-list text from the zone configuration.
    static void setZovCrc(const std::string& text);
    static std::string getZovCrc();
    // The CRC text fetched for the zone while the game runs.
    static void setDownLoadCrc(const std::string& text);
    static std::string getDownLoadCrc();

  private:
    static std::atomic<bool> s_isGameRun;
    static std::atomic<int> s_isMaintenance;
    static std::atomic<unsigned> s_forceUpdate;
};
