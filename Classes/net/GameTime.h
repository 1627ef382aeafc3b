#pragma once
// The client's estimate of the server clock and the heartbeat bookkeeping.
// The gateway's time commands (2/1 with its clock, 2/2 the heartbeat request) are
// answered with 2/3; the moment of the answer is the heartbeat stamp, checked by
// the per-frame update. The estimate is read on every thread (the gateway log-in
// stamps its commands on the job thread), so the clock pair sits under a lock;
// the heartbeat stamp belongs to the main thread.
#include <atomic>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>

#include "SessionCmds.h"
#include "Singleton.h"

class GameTime : public Zov::Singleton<GameTime> {
  public:
    using Clock = uint64_t (*)();  // local milliseconds since the epoch

    static constexpr uint64_t kHeartbeatLimitMs = 30999;  // the session ends after more than this

    GameTime();
    ~GameTime() override;

    // Server milliseconds: server seconds × 1000 + local ms since the last 2/1;
    // the local clock before any 2/1.
    uint64_t GetServerMSTime() const;
    uint64_t GetServerSecondTime() const { return GetServerMSTime() / 1000; }
    // What goes (low 32 bits) into bytes 6-9 of every gateway command: server
    // seconds + local ms since the last 2/1 (the local clock before any 2/1).
    virtual uint64_t getTimestamp() const;
    // A received 2/1.
    virtual void setGameTime(const Cmd::stGameTimeTimerUserCmd* cmd);
    // Renews the heartbeat stamp and answers with 2/3 (sent only in state 6).
    virtual void confirm();

    // The time sync of 2143: keeps local minus server seconds, does not move the estimate.
    void SetGameTime(uint32_t serverSeconds);
    int64_t getLocalMinusServer() const { return _localMinusServer; }
    static uint64_t getSystemTime() { return static_cast<uint64_t>(::time(nullptr)); }

    // 2/3 answers handed to the socket so far (any thread); an answer refused
    // before state 6 is not one.
    uint64_t heartbeatAnswers() const { return _xAnswers.load(); }

    // Heartbeat stamp (main thread): 0 = none.
    uint64_t heartbeatStamp() const { return _heartbeat; }
    void clearHeartbeat() { _heartbeat = 0; }
    // True when a stamp is set and more than 30,999 ms of server time have passed since it.
    bool heartbeatLost() const;

    uint64_t lastHeatBeatTipTime() const { return _tipTime; }
    void setLastHeatBeatTipTime(uint64_t ms) { _tipTime = ms; }

    // A text about time t (seconds) relative to the server time: type 1 the
    // opening time, type 2 the closing countdown; empty for other types.
    std::string getTextFormat(uint64_t t, int type) const;
    // Broken-down time in UTC+8.
    static struct tm mylocaltime(time_t t);

    // The local clock (tests install a fake); null restores the time of day.
    static void setClock(Clock clock);
    static uint64_t localClock();

  private:
    mutable std::mutex _clockMutex;
    uint64_t _serverSeconds = 0;   // under _clockMutex
    uint64_t _localAtReceipt = 0;  // under _clockMutex
    uint64_t _heartbeat = 0;       // main thread
    uint64_t _tipTime = 0;
    int64_t _localMinusServer = 0;
    std::atomic<uint64_t> _xAnswers{0};
};
