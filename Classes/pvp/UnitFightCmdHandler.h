#pragma once
// Registers the cross-server season replies (UnitFightRows.def). Its place in
// the registry order is fixed; the callbacks arrive with their feature.
#include "SubCmdHandler.h"

class UnitFightCmdHandler : public SubCmdHandler {
  public:
    void init() override;
};
