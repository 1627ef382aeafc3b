#pragma once
// Registers the solo-challenge commands. Its place in the registry order is fixed; the callbacks
// arrive with their feature.
#include "SubCmdHandler.h"

class UnitFightCmdHandler : public SubCmdHandler {
  public:
    void init() override {}
};
