#pragma once
// Registers the online notices. Its place in the registry order is fixed; the callbacks
// arrive with their feature.
#include "SubCmdHandler.h"

class AtkCmdHandler : public SubCmdHandler {
  public:
    void init() override {}
};
