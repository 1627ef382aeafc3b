#pragma once
// A Zov::TCPSocket that records every command handed to msg_parse, for tests
// that talk to the loopback link peer.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "TCPSocket.h"

namespace zovtest {

class RecordingSocket : public Zov::TCPSocket {
  public:
    using Bytes = std::vector<uint8_t>;

    ~RecordingSocket() override { stopThreads(); }

    void msg_parse(const unsigned char* body, uint32_t length) override {
        std::lock_guard<std::mutex> lock(_mutex);
        _bodies.emplace_back(body, body + length);
        _changed.notify_all();
    }

    // Waits until at least `count` commands have arrived; false after the time.
    bool waitFor(size_t count, int timeoutMs = 5000) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [&] { return _bodies.size() >= count; });
    }
    std::vector<Bytes> bodies() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _bodies;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(_mutex);
        _bodies.clear();
    }

  private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Bytes> _bodies;
};

}  // namespace zovtest
