#pragma once
// The chat's client state. Least form: it keeps the times of the chat lines
// sent, which the sending-rate limit reads; the channels, history, blacklist
// and word filter grow with the chat screens. Main thread.
#include <vector>

#include "Singleton.h"

class ChatManager : public Zov::Singleton<ChatManager> {
  public:
    // Records a line sent at `seconds` (device seconds since 1970-01-01 UTC).
    void addSendMsgTime(int seconds) { _sendTimes.push_back(seconds); }
    const std::vector<int>& getSendMsgTimes() const { return _sendTimes; }

  private:
    std::vector<int> _sendTimes;
};
