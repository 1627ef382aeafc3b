/*
 * Creates one shared helper on first use and turns each request into a single core:: call. It
 * keeps no record of reminders, so an id means only what core makes of it.
 */
#include "CCNotificationHelper.h"

#include "core.h"

CCNotificationHelper* CCNotificationHelper::m_pNotification = nullptr;

CCNotificationHelper* CCNotificationHelper::sharedInstance() {
    if (m_pNotification == nullptr) {
        m_pNotification = new CCNotificationHelper();
    }
    return m_pNotification;
}

void CCNotificationHelper::pushMessage(const std::string& text, long delay, int kind, int id, bool replace) {
    // The order changes here: id goes before kind. Both are int, so the compiler would not notice
    // a swap.
    core::pushMessage(text, delay, id, kind, replace);
}

void CCNotificationHelper::pushMessage(const std::string& text, const std::string& day,
                                       const std::string& hour, const std::string& minute, int id,
                                       bool /*flag*/) {
    core::pushMessage(text, day, hour, minute, id);
}

void CCNotificationHelper::removeNotification(int id) {
    core::removeMessage(id);
}

void CCNotificationHelper::removeAllNotification() {
    core::removeAllMessage();
}
