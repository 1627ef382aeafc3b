#pragma once
// The recording side of the sound kit stand-in: the call log ("sound.loadBank
// Init.bnk pool=-1" and so on, one line per call), which modules are up, the
// codec and plug-ins registered, banks loaded and prepared, events prepared,
// game objects, states, playing ids, suspension and frames rendered, the
// misuse count, and failures a test injects. One per process; tests reset it.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/SoundKit.h"

namespace soundkit {

class FilePackageIO;

class SoundKitRecorder {
  public:
    static SoundKitRecorder& instance();

    // Forgets everything (modules down, log empty, failures cleared).
    void reset();

    // Makes the named call (e.g. "sound.init", "sound.loadBank") answer
    // `result`; with a detail, only when the call's first argument (a bank or
    // event name, a plug-in id in decimal) equals it. Stays until cleared.
    void failCall(const std::string& call, Result result = Fail, const std::string& detail = std::string());
    void clearFailures();

    std::vector<std::string> calls() const;
    // The calls from the `first`-th on (none when there are not that many):
    // what a reader following the log has not seen yet.
    std::vector<std::string> callsFrom(size_t first) const;
    std::vector<std::string> callNames() const;  // the first word of each line
    size_t misuseCount() const;
    std::vector<std::string> misuses() const;

    bool memoryUp() const;
    bool streamsUp() const;
    bool soundUp() const;
    bool musicUp() const;
    bool commUp() const;
    bool suspended() const;
    uint64_t framesRendered() const;
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> plugins() const;  // type, company, id
    std::set<std::string> loadedBanks() const;
    std::set<std::string> preparedBanks() const;
    std::set<std::string> preparedEvents() const;
    std::map<GameObjectId, std::string> gameObjects() const;
    std::map<UniqueId, UniqueId> states() const;
    std::set<PlayingId> activePlayingIds() const;
    size_t hookAllocations() const;  // pools made through allocHook and not yet freed

    // The kit's own side (SoundKit.cpp, FilePackageIO.cpp): the state below,
    // read and written with the lock held.
    struct State {
        std::vector<std::string> calls;
        std::vector<std::string> misuses;
        // call -> detail ("" any) -> result; looked up by views, so a call asks without a copy
        std::map<std::string, std::map<std::string, Result, std::less<>>, std::less<>> failures;
        bool memory = false;
        bool streams = false;
        bool sound = false;
        bool music = false;
        bool comm = false;
        bool suspended = false;
        uint64_t frames = 0;
        FilePackageIO* device = nullptr;
        std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> plugins;
        std::map<std::string, BankId> loadedBanks;
        std::set<std::string> preparedBanks;
        std::set<std::string> preparedEvents;
        std::map<GameObjectId, std::string> objects;
        std::map<UniqueId, UniqueId> states;
        std::set<PlayingId> playing;
        PlayingId nextPlaying = 1;
        BankId nextBank = 1;
        std::vector<void*> hookBlocks;
        PoolId nextPool = 0;
        uint32_t maxPools = 0;

        void log(const std::string& line) { calls.push_back(line); }
        // The injected result for a call, or Success.
        Result injected(std::string_view call, std::string_view detail) const;
        // A call made while its module is down: logged, counted; true when refused.
        bool refuse(bool up, const std::string& line);
    };
    std::unique_lock<std::mutex> lock() const { return std::unique_lock<std::mutex>(m_mutex); }
    State& state() { return m_state; }

  private:
    SoundKitRecorder() = default;

    mutable std::mutex m_mutex;
    State m_state;
};

}  // namespace soundkit
