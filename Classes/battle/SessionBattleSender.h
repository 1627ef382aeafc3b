#pragma once
// The battle's requests go to the server through the session's one connection
// (`CmdHandler::send_protomsg`, carried in command 2134).
#include "BattleSender.h"

class SessionBattleSender : public BattleSender {
  public:
    bool send(const google::protobuf::Message& message) override;

    // The instance the client installs with BattleSender::setCurrent.
    static SessionBattleSender& shared();
};
