#pragma once
// The pending requests behind the wait overlay. Here only its per-frame check,
// the requests' types in send order and the answer that closes a wait; the
// overlay's timers and the leave-map resend come with their feature.
#include <algorithm>
#include <vector>

#include "SessionListener.h"
#include "Singleton.h"

class NetErrorManager : public Zov::Singleton<NetErrorManager> {
  public:
    // Resends an overdue leave-map request; nothing is tracked yet.
    void checkOverTimeMsg() {}
    // The wait of the login request ("st_Iphone_Login_UserCmd").
    static constexpr int kLoginRequest = 12;
    // A request of this type was sent: the overlay goes up and it waits.
    void sendMsg(int type) {
        net::sessionListener().addLoadingPanel(false);
        _pending.push_back(type);
    }
    // A reply has come for the request of this type: the overlay goes and
    // the first such request is no longer waited for.
    void receiveMsg(int type) {
        net::sessionListener().removeLoadingPanel(true);
        const auto it = std::find(_pending.begin(), _pending.end(), type);
        if (it != _pending.end()) {
            _pending.erase(it);
        }
    }
    // How many requests of this type wait.
    size_t pendingCount(int type) const {
        return static_cast<size_t>(std::count(_pending.begin(), _pending.end(), type));
    }
    void clearData() { _pending.clear(); }

  private:
    std::vector<int> _pending;
};
