#pragma once
// Registers the player and the single features. Its place in the registry order is fixed; the callbacks
// arrive with their feature.
#include "SubCmdHandler.h"

class PropertyCmdHandler : public SubCmdHandler {
  public:
    void init() override {}
};
