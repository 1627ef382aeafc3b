#pragma once
// Registers the guild replies. Its place in the registry order is fixed; the callbacks
// arrive with their feature.
#include "SubCmdHandler.h"

class ArmyCmdHandler : public SubCmdHandler {
  public:
    void init() override {}
};
