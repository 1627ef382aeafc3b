#pragma once
// Work handed to the main thread by other threads (platform callbacks, the
// update service). Any thread may post; the director runs the batch at the
// start of the next frame, in arrival order. Work posted while a batch runs
// waits for the frame after.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    // Thread-safe. Returns the work's arrival number (1, 2, ...): the order it runs in.
    uint64_t post(std::function<void()> work);
    // Main thread: runs every piece posted before the call; returns how many ran.
    // A piece that throws is logged and the rest still run.
    size_t runPending();
    size_t getPendingCount() const;

  private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
    uint64_t m_arrivals = 0;
};

}  // namespace engine
