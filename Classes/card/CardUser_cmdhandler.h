#pragma once
// Registers the card and line-up replies. Its place in the registry order is fixed; the callbacks
// arrive with their feature.
#include "SubCmdHandler.h"

class CardUser_cmdhandler : public SubCmdHandler {
  public:
    void init() override {}
};
