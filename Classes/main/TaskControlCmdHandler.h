#pragma once
// Registers the function-forbid and penalty replies (TaskControlRows.def). Its
// place in the registry order is fixed; the callbacks arrive with their feature.
#include "SubCmdHandler.h"

class TaskControlCmdHandler : public SubCmdHandler {
  public:
    void init() override;
};
