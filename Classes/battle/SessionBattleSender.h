#pragma once
// The battle's requests go to the server through the session's one connection
// (`CmdHandler::send_protomsg`, carried in command 2134); a leaving result
// is handed to the pending-request tracker, the loading overlay to the shell.
#include "BattleSender.h"

class SessionBattleSender : public BattleSender {
  public:
    bool send(const google::protobuf::Message& message) override;
    void updateLeaveMapInfo(const battle::ReqLeaveMap& result) override;
    void sendMsg(uint32_t kind) override;
    void addLoadingPanel(bool restart) override;

    // The instance the client installs with BattleSender::setCurrent.
    static SessionBattleSender& shared();
};
