/*
 * Keeps the recorded calls in one vector behind one mutex, so one thread can read or wait while
 * others add. Readers get copies, which later calls do not change.
 */
#include "platform/CallLog.h"

#include <utility>

namespace platform {

void CallLog::add(JavaCallRecord record) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(std::move(record));
    }
    // Notified after the lock is released, so a woken waiter can take the mutex at once.
    m_changed.notify_all();
}

std::vector<JavaCallRecord> CallLog::all() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<JavaCallRecord> CallLog::named(const std::string& method) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<JavaCallRecord> out;
    for (const auto& c : m_calls) {
        if (c.method == method) {
            out.push_back(c);
        }
    }
    return out;
}

size_t CallLog::countLocked(const std::string& method) const {
    size_t n = 0;
    for (const auto& c : m_calls) {
        n += c.method == method ? 1 : 0;
    }
    return n;
}

size_t CallLog::count(const std::string& method) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return countLocked(method);
}

size_t CallLog::size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls.size();
}

void CallLog::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

bool CallLog::waitFor(const std::string& method, size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate runs with the mutex held, hence countLocked. Calls made before the wait count
    // too, so it may return at once.
    return m_changed.wait_for(lock, timeout, [&] { return countLocked(method) >= count; });
}

}  // namespace platform
