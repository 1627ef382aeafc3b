#pragma once
// Registers the mission and task commands. Its place in the registry order is fixed; the callbacks
// arrive with their feature.
#include "SubCmdHandler.h"

class TaskControlCmdHandler : public SubCmdHandler {
  public:
    void init() override {}
};
