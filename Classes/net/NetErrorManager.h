#pragma once
// The pending requests behind the wait overlay. Here only its per-frame check,
// the request types, the requests' types in send order and the answer that
// closes a wait; the overlay's timers and the leave-map resend come with their
// feature.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "SessionListener.h"
#include "Singleton.h"

// The types of the requests that wait for their answer.
class MessageInfo {
  public:
    enum MessageType : int32_t {
        Req_Leave_Map = 1,
        Mission_Finish = 2,
        Equip_Item = 3,
        Equip_Item_Auto = 4,
        Unequip_Item = 5,
        Wear_XZB = 6,
        Evolution_Card = 7,
        Equip_Enhance = 8,
        Req_Into_Map = 9,
        Levelup_XZB = 10,
        Rob_City_Continue = 11,
        st_Iphone_Login_UserCmd = 12,
        st_Req_Rob_City_Battle = 13,
        st_Req_Pvp_Battle = 14,
        Start_Chibi_Battle = 15,
    };
};

using MessageType = MessageInfo::MessageType;

class NetErrorManager : public Zov::Singleton<NetErrorManager> {
  public:
    // Resends an overdue leave-map request; nothing is tracked yet.
    void checkOverTimeMsg() {}
    // The wait of the login request ("st_Iphone_Login_UserCmd").
    static constexpr int kLoginRequest = MessageInfo::st_Iphone_Login_UserCmd;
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
