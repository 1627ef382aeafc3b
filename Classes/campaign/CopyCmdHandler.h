#pragma once
// Registers the dungeon replies. Its place in the registry order is fixed; the callbacks
// arrive with their feature.
#include "SubCmdHandler.h"

class CopyCmdHandler : public SubCmdHandler {
  public:
    void init() override {}
};
