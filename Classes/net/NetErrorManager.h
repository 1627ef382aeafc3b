#pragma once
// The requests that change state on the server and wait for its answer: each
// is recorded with its send time while the wait overlay covers the screen
// (asked for and taken away through the session listener), and a leave-map
// request that stays unanswered is sent again every half second, 20 times at
// most. Main thread only.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "Singleton.h"
#include "battle.pb.h"

// One recorded request: its type and the server clock (ms) when it was sent.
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

    MessageInfo(MessageType type, uint64_t sendTime) : _type(type), _sendTime(sendTime) {}
    virtual ~MessageInfo() = default;
    virtual MessageType getMsgType() const { return _type; }
    virtual void setMsgType(MessageType type) { _type = type; }
    virtual uint64_t getSendTime() const { return _sendTime; }
    virtual void setSendTime(uint64_t time) { _sendTime = time; }

  private:
    MessageType _type;
    uint64_t _sendTime;
};

using MessageType = MessageInfo::MessageType;

class NetErrorManager : public Zov::Singleton<NetErrorManager> {
  public:
    using MessageType = MessageInfo::MessageType;
    // Kept for the callers that name the login wait by this name.
    static constexpr MessageType kLoginRequest = MessageInfo::st_Iphone_Login_UserCmd;
    // How often an unanswered leave-map request is sent again, and how far apart (ms).
    static constexpr int kMaxLeaveMapResends = 20;
    static constexpr uint64_t kLeaveMapResendStepMs = 500;

    NetErrorManager() = default;
    ~NetErrorManager() override;

    // Asks for the wait overlay and records the request (the login request
    // with the registry's login-message flag raised around the ask); a
    // leave-map request restarts its resend count.
    void sendMsg(MessageType type);
    // Takes the overlay away, then forgets the oldest request of this type.
    void receiveMsg(MessageType type);
    // The same for a type given by its number.
    void sendMsg(int type) { sendMsg(static_cast<MessageType>(type)); }
    void receiveMsg(int type) { receiveMsg(static_cast<MessageType>(type)); }
    // The leave-map request to send again; the sender stores it just before sendMsg.
    void updateLeaveMapInfo(const battle::ReqLeaveMap& request);
    void resendLeaveMapMsg();
    // Once a frame: sends an overdue leave-map request again.
    void checkOverTimeMsg();
    // Forgets every recorded request.
    void clearData();
    // The request type's name, empty for a value outside the table.
    static std::string getStrByMsgType(int type);

    const std::list<std::unique_ptr<MessageInfo>>& getPendingMsgs() const { return _pending; }
    // How many requests of this type wait.
    size_t pendingCount(int type) const;
    int getResendCount() const { return _resendCount; }

  private:
    std::list<std::unique_ptr<MessageInfo>> _pending;  // in send order
    battle::ReqLeaveMap _leaveMap;
    int _resendCount = 1;
};
