#pragma once
// Registers the chat commands (ChatUserRows.def). Its place in the registry
// order is fixed; the callbacks arrive with their feature.
#include "SubCmdHandler.h"

class ChatUserCmdHandler : public SubCmdHandler {
  public:
    void init() override;
};
