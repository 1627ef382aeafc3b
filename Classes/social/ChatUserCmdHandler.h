#pragma once
// The chat replies: a delivered chat line (into ChatManager), a server notice
// (the banner, a toast) and another player's card (handed to the shell). Its
// place in the registry order is fixed.
#include <cstdint>

#include "ChannelChatCmd.h"
#include "SubCmdHandler.h"

class ChatUserCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    bool on_stServerChatUserCmd(const Cmd::stServerChatUserCmd* cmd, uint32_t length);
    bool on_stChannelChatUserCmd(const Cmd::stChannelChatUserCmd* cmd, uint32_t length);
    bool on_stRetObserveUserInfo(const Cmd::stRetObserveUserInfo* cmd, uint32_t length);
};
