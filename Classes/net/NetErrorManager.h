#pragma once
// The pending requests behind the wait overlay. Here only its per-frame check,
// the request types and the calls that open and close a wait; the requests
// and the overlay come with their feature.
#include <cstdint>

#include "Singleton.h"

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
    static constexpr MessageType kLoginRequest = MessageInfo::st_Iphone_Login_UserCmd;
    // A request of this type waits for its answer; nothing is tracked yet.
    void sendMsg(MessageType /*type*/) {}
    // A reply has come for the request of this type; nothing is tracked yet.
    void receiveMsg(MessageType /*type*/) {}
};
