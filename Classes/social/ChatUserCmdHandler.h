#pragma once
// The chat replies: a delivered chat line (into ChatManager), a server notice
// (the banner, a templated banner, the gift-code pop-up, a toast) and another
// player's card (handed to the shell). Its place in the registry order is
// fixed.
#include <cstdint>
#include <string>

#include "ChannelChatCmd.h"
#include "SubCmdHandler.h"

class ChatUserCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    bool on_stServerChatUserCmd(const Cmd::stServerChatUserCmd* cmd, uint32_t length);
    bool on_stChannelChatUserCmd(const Cmd::stChannelChatUserCmd* cmd, uint32_t length);
    bool on_stRetObserveUserInfo(const Cmd::stRetObserveUserInfo* cmd, uint32_t length);

    // A templated notice: the parameters are the non-empty parts of
    // `parameters` between ";"; none gives the pattern as it is, more than
    // three the empty text; otherwise its "%s" take them in order as plain
    // text, at most 1,023 bytes.
    static std::string fillNotice(const std::string& pattern, const std::string& parameters);
};
