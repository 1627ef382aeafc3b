#pragma once
// Hands every command 2135 to the scripts, whatever its type.
#include "SessionCmds.h"
#include "SubCmdHandler.h"

class ProtoCmdHandler : public SubCmdHandler {
  public:
    void init() override;
    // True when the message went to the scripts; false when the command was dropped.
    bool on_stProtoMessage_Lua(const Cmd::stProtoMessage_Lua* cmd, uint32_t length);
};
