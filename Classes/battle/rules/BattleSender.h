#pragma once
// Where the battle sends its requests to the server (the skip request now, the
// result later). The rules know only this interface; the client sends through
// its session. The default sends nothing and answers false.
#include <google/protobuf/message.h>

class BattleSender {
  public:
    virtual ~BattleSender() = default;
    // Sends one protobuf message; true when it was handed to the connection.
    virtual bool send(const google::protobuf::Message& /*message*/) { return false; }

    // The sender every battle uses (null: the default). Not owned; set once by
    // the client at start-up.
    static void setCurrent(BattleSender* sender);
    static BattleSender& current();
};
