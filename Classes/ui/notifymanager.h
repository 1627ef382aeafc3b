#pragma once
// Toasts. `showmsg` may be called from any thread: it queues the text under the
// toast lock, at most three waiting (kind and delay kept with the text).
// Least form: the queue; drawing the toasts grows with the widget set.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

class notifymanager {
  public:
    enum eNotifyType { Notify0 = 0, Notify1 = 1, Notify2 = 2, Notify3 = 3, Notify4 = 4 };
    static constexpr size_t kMaxWaiting = 3;

    struct Toast {
        std::string text;
        eNotifyType type;
        float delay;
    };

    static notifymanager* getInstance();
    static void destroyInstance();

    void showmsg(const char* text, eNotifyType type, float delay);
    // Waiting toasts, oldest first.
    std::vector<Toast> waiting() const;
    void clear();

  private:
    mutable std::mutex _lock;
    std::deque<Toast> _waiting;
};
