#pragma once
// The thread-safe log of calls a fake Java class received.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/JavaCallRecord.h"

namespace platform {

class CallLog {
  public:
    void add(JavaCallRecord record);
    std::vector<JavaCallRecord> all() const;
    // The calls of one method, in order.
    std::vector<JavaCallRecord> named(const std::string& method) const;
    size_t count(const std::string& method) const;
    size_t size() const;
    void clear();
    // Waits until at least `count` calls of the method were made; false on timeout.
    bool waitFor(const std::string& method, size_t count,
                 std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const;

  private:
    size_t countLocked(const std::string& method) const;  // m_mutex held

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<JavaCallRecord> m_calls;
};

}  // namespace platform
