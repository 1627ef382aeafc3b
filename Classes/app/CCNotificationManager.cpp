/*
 * Forwards reminders to the installed platform sink through a single manager, created on first use
 * and kept until it is destroyed.
 */
#include "CCNotificationManager.h"

namespace {
CCNotificationManager* g_manager = nullptr;
}

CCNotificationManager* CCNotificationManager::getNotificationManager() {
    if (g_manager == nullptr) {
        g_manager = new CCNotificationManager();
    }
    return g_manager;
}

// Clearing the pointer lets the next getNotificationManager build a new manager, whose sink is
// empty until setPlatformSink is called again.
void CCNotificationManager::destroyNotificationManager() {
    delete g_manager;
    g_manager = nullptr;
}

void CCNotificationManager::notification(const std::string& text, long delay, int /*repeat*/, int id,
                                         bool replace) {
    if (delay == 0) {
        return;
    }
    if (replace) {
        cancelNotification(id);
    }
    // Calling an empty std::function would throw, so without a receiver the reminder is dropped.
    if (_sink.afterDelay) {
        _sink.afterDelay(text, delay, id);
    }
}

void CCNotificationManager::pushMessage(const std::string& text, const std::string& date,
                                        const std::string& hour, const std::string& minute, int id,
                                        bool /*replace*/) {
    if (_sink.atDate) {
        _sink.atDate(text, date, hour, minute, id);
    }
}

void CCNotificationManager::cancelNotification(int /*id*/) {}
