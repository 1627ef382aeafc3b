#pragma once
// Registers the mail replies. Its place in the registry order is fixed; the callbacks
// arrive with their feature.
#include "SubCmdHandler.h"

class Mail_cmdhandler : public SubCmdHandler {
  public:
    void init() override {}
};
