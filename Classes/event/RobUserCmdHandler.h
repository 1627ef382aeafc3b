#pragma once
// Registers the city-robbing commands. The last handler of the registry: start-up
// adds it through MainCmdHandlerRegisterMgr::reg. The callbacks arrive with the feature.
#include "SubCmdHandler.h"

class RobUserCmdHandler : public SubCmdHandler {
  public:
    void init() override {}
};
