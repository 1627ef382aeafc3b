#pragma once
// The pending requests behind the wait overlay. Here only its per-frame check
// and the answer that closes a wait; the requests and the overlay come with
// their feature.
#include "Singleton.h"

namespace battle {
class ReqLeaveMap;
}

class NetErrorManager : public Zov::Singleton<NetErrorManager> {
  public:
    // Resends an overdue leave-map request; nothing is tracked yet.
    void checkOverTimeMsg() {}
    // The wait of the login request ("st_Iphone_Login_UserCmd").
    static constexpr int kLoginRequest = 12;
    // A reply has come for the request of this type; nothing is tracked yet.
    void receiveMsg(int /*type*/) {}
    // The leaving result to resend while its reply is late; nothing is
    // tracked yet.
    void updateLeaveMapInfo(const battle::ReqLeaveMap& /*result*/) {}
    // Registers a pending request of the kind (1: "Req_Leave_Map"); nothing is
    // tracked yet.
    void sendMsg(int /*kind*/) {}
};
