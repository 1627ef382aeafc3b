/*
 * Collects work from several threads under one lock and runs it, batch by batch, on the thread
 * that calls runPending.
 */
#include "engine/director/MainThreadQueue.h"

#include <exception>

#include "engine/core/EngineLog.h"

namespace engine {

uint64_t MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(std::move(work));
    return ++m_arrivals;
}

size_t MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers just the swap: m_mutex is not recursive, so work that posts again while
        // it was held could deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(m_pending);
    }
    for (auto& work : batch) {
        if (!work) {
            continue;
        }
        try {
            work();
        } catch (const std::exception& e) {
            EngineLog::log("posted work failed: %s", e.what());
        } catch (...) {
            EngineLog::log("posted work failed with an unknown exception");
        }
    }
    return batch.size();
}

size_t MainThreadQueue::getPendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

}  // namespace engine
