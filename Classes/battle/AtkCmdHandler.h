#pragma once
// The online notice's first handler. The player-property handler registers
// later for the same command, which replaces this one on a running client.
#include <cstdint>

#include "SessionCmds.h"
#include "SubCmdHandler.h"

class AtkCmdHandler : public SubCmdHandler {
  public:
    void init() override;
    // Back to the stage map, with the connection running.
    bool on_stNotifyUserOnline(const Cmd::stNotifyUserOnline* cmd, uint32_t length);
};
