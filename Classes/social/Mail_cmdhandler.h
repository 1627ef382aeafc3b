#pragma once
// The mail replies: the whole list, one mail, a deletion. Its place in the
// registry order is fixed.
#include <cstdint>

#include "MailCmds.h"
#include "SubCmdHandler.h"

class Mail_cmdhandler : public SubCmdHandler {
  public:
    void init() override;

    bool on_stRefreshMailList(const Cmd::stRefreshMailList* cmd, uint32_t length);
    bool on_stShowMailDetail(const Cmd::stShowMailDetail* cmd, uint32_t length);
    bool on_stDelMail(const Cmd::stDelMail* cmd, uint32_t length);

    // The sound of a mail the store did not hold yet.
    static constexpr int kNewMailSound = 1013;
};
