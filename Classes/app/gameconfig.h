#pragma once
// The session flags of the application shell. Read and written from the main
// thread and the job thread, so each is atomic.
#include <atomic>

class gameconfig {
  public:
    static bool getIsGameRun() { return s_isGameRun.load(); }
    static void setIsGameRun(bool run) { s_isGameRun.store(run); }
    static int getIsMaintenance() { return s_isMaintenance.load(); }
    static void setIsMaintenance(int maintenance) { s_isMaintenance.store(maintenance); }
    static unsigned getForceUpdate() { return s_forceUpdate.load(); }
    static void setForceUpdate(unsigned force) { s_forceUpdate.store(force); }

  private:
    static std::atomic<bool> s_isGameRun;
    static std::atomic<int> s_isMaintenance;
    static std::atomic<unsigned> s_forceUpdate;
};
