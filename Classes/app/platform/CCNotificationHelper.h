#pragma once
// The platform seam of local notifications: every call goes on to the
// platform layer `core::`, which reaches the maker's Java class.
// CCNotificationManager forwards here. Main thread only.
#include <string>

class CCNotificationHelper {
  public:
    static CCNotificationHelper* sharedInstance();

    // A reminder after delay seconds; 0 schedules nothing; replace cancels the
    // reminder with that id first. The kind is not used on this platform.
    void pushMessage(const std::string& text, long delay, int kind, int id, bool replace);
    // A reminder at a calendar time (day "%Y%m%d", hour, minute); the flag is
    // not passed on.
    void pushMessage(const std::string& text, const std::string& day, const std::string& hour,
                     const std::string& minute, int id, bool flag);
    void removeNotification(int id);
    void removeAllNotification();

  private:
    CCNotificationHelper() = default;
    static CCNotificationHelper* m_pNotification;
};
