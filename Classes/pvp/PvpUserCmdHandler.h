#pragma once
// Registers the arena commands. Its place in the registry order is fixed; the callbacks
// arrive with their feature.
#include "SubCmdHandler.h"

class PvpUserCmdHandler : public SubCmdHandler {
  public:
    void init() override {}
};
