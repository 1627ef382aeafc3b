#pragma once
// Registers the top-up, new-equipment, money-tree and login-reward replies. Its place in the registry order
// is fixed; each reply's callback arrives with its feature (so far the money-tree state and the
// new-equipment assignment).
#include <cstdint>

#include "MoneyTreeCmds.h"
#include "SubCmdHandler.h"
#include "equip.pb.h"

class RechargeCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    // The money-tree state (2180), handed to its store.
    bool on_stRefreshMoneyTreeData(const Cmd::stRefreshMoneyTreeData* cmd, uint32_t length);
    // The whole assignment of new equipment, handed to its store.
    void on_NewEquipData(const equip::NewEquipData& data);
};
