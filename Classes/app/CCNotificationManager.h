#pragma once
// The local-notification service of the application shell: it hands reminders
// to the maker's platform class, which raises them on the device. Two forms
// reach the platform: (text, delay in seconds, id) and (text, date "%Y%m%d",
// hour text, minute text, id).
//
// Least form: the platform class is a replaceable receiver (`PlatformSink`);
// the Java bridge of the application shell installs the real one later, tests
// install a recorder. Nothing is checked or converted on the native side.
#include <functional>
#include <string>

class CCNotificationManager {
  public:
    // What the maker's platform class receives.
    struct PlatformSink {
        // pushMessage "(Ljava/lang/String;JI)V": text, delay in seconds, id.
        std::function<void(const std::string& text, long delay, int id)> afterDelay;
        // pushMessage with five arguments: text, date, hour, minute, id.
        std::function<void(const std::string& text, const std::string& date, const std::string& hour,
                           const std::string& minute, int id)>
            atDate;
    };

    static CCNotificationManager* getNotificationManager();
    static void destroyNotificationManager();

    // Raises text after delay seconds under id; a delay of 0 means "not
    // scheduled" and does nothing. The repeat kind is not used; replace asks
    // for removal of the id first, which is an empty operation.
    void notification(const std::string& text, long delay, int repeat, int id, bool replace);
    // Passes text, date, hour, minute and id unchanged; replace is dropped.
    void pushMessage(const std::string& text, const std::string& date, const std::string& hour,
                     const std::string& minute, int id, bool replace);
    // An empty operation: the platform replaces or keeps notifications itself.
    void cancelNotification(int id);

    void setPlatformSink(PlatformSink sink) { _sink = std::move(sink); }

  private:
    CCNotificationManager() = default;
    PlatformSink _sink;
};
