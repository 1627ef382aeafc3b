#pragma once
// Registers the friend replies. Its place in the registry order is fixed; the callbacks
// arrive with their feature.
#include "SubCmdHandler.h"

class FriendCmdHandler : public SubCmdHandler {
  public:
    void init() override {}
};
