#pragma once
// The local-notification service of the application shell: reminders the
// maker's platform class raises on the device. Every call goes on to
// CCNotificationHelper, the platform seam, which hands it to `core::`. Two
// forms reach the Java side: (text, delay in seconds, id) and (text, date
// "%Y%m%d", hour text, minute text, id). Main thread only.
#include <string>

class CCNotificationManager {
  public:
    static CCNotificationManager* getNotificationManager();
    static void destroyNotificationManager();

    // Raises text after delay seconds under id; a delay of 0 schedules
    // nothing. The kind is not used on this platform; replace cancels the
    // reminder with that id first.
    void notification(const std::string& text, long delay, int kind, int id, bool replace);
    // Passes text, date, hour, minute and id unchanged; the flag is dropped.
    void pushMessage(const std::string& text, const std::string& date, const std::string& hour,
                     const std::string& minute, int id, bool flag);
    // Cancelling one reminder by id is empty on this platform.
    void cancelNotification(int id);
    void removeAllNotification();

  private:
    CCNotificationManager() = default;
    static CCNotificationManager* m_pNotifiMgr;
};
