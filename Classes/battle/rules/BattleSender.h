#pragma once
// Where the battle sends what leaves it: the skip request, the result, the
// combo update and the round logs, and the hand-over of a leaving result to
// the pending-request tracker. The rules know only this interface; the client
// sends through its session. The defaults send nothing and answer false.
#include <google/protobuf/message.h>

#include <cstdint>

#include "battle.pb.h"

class BattleSender {
  public:
    virtual ~BattleSender() = default;
    // Sends one protobuf message; true when it was handed to the connection.
    virtual bool send(const google::protobuf::Message& /*message*/) { return false; }
    // The leaving result the tracker resends while the reply is late.
    virtual void updateLeaveMapInfo(const battle::ReqLeaveMap& /*result*/) {}
    // Registers a pending request of the kind (1: "Req_Leave_Map"), which shows
    // the wait overlay.
    virtual void sendMsg(uint32_t /*kind*/) {}
    // The loading overlay shown with each resend of a won result.
    virtual void addLoadingPanel(bool /*restart*/) {}

    // The sender every battle uses (null: the default). Not owned; set once by
    // the client at start-up.
    static void setCurrent(BattleSender* sender);
    static BattleSender& current();
};
