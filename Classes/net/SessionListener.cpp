#include "SessionListener.h"

#include <atomic>

namespace net {

namespace {
SessionListener g_defaults;
// Read by the job thread too; installed before the session starts.
std::atomic<SessionListener*> g_listener{&g_defaults};
}  // namespace

SessionListener& sessionListener() {
    return *g_listener.load(std::memory_order_acquire);
}

void setSessionListener(SessionListener* listener) {
    g_listener.store(listener != nullptr ? listener : &g_defaults, std::memory_order_release);
}

}  // namespace net
