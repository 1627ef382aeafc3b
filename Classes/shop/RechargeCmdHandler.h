#pragma once
// Registers the top-up, new-equipment, money-tree and login-reward replies. Its place in the registry order
// is fixed; the callbacks arrive with their feature.
#include "SubCmdHandler.h"

class RechargeCmdHandler : public SubCmdHandler {
  public:
    void init() override {}
};
