/*
 * Gives the game one manager object, made on demand, that passes each request to the shared
 * CCNotificationHelper. The manager holds no reminder state, so destroying and remaking it loses
 * nothing.
 */
#include "CCNotificationManager.h"

#include "CCNotificationHelper.h"

CCNotificationManager* CCNotificationManager::m_pNotifiMgr = nullptr;

CCNotificationManager* CCNotificationManager::getNotificationManager() {
    if (m_pNotifiMgr == nullptr) {
        m_pNotifiMgr = new CCNotificationManager();
    }
    return m_pNotifiMgr;
}

// Deleting null is harmless, so this may be called twice or before first use. Clearing the pointer
// lets the next getNotificationManager() build a new one, but pointers fetched earlier are dead.
// The helper stays.
void CCNotificationManager::destroyNotificationManager() {
    delete m_pNotifiMgr;
    m_pNotifiMgr = nullptr;
}

void CCNotificationManager::notification(const std::string& text, long delay, int kind, int id,
                                         bool replace) {
    CCNotificationHelper::sharedInstance()->pushMessage(text, delay, kind, id, replace);
}

void CCNotificationManager::pushMessage(const std::string& text, const std::string& date,
                                        const std::string& hour, const std::string& minute, int id,
                                        bool flag) {
    CCNotificationHelper::sharedInstance()->pushMessage(text, date, hour, minute, id, flag);
}

void CCNotificationManager::cancelNotification(int id) {
    CCNotificationHelper::sharedInstance()->removeNotification(id);
}

void CCNotificationManager::removeAllNotification() {
    CCNotificationHelper::sharedInstance()->removeAllNotification();
}
