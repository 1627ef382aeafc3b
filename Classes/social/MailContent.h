#pragma once
// The reading panel of one mail. Least form: while on screen it updates its
// collect button when its mail is stored again (the attachments collected);
// the texts and attachments grow with the mail screens.
#include <cstdint>

#include "CCBIPanel.h"
#include "Signal.h"

class MailContent : public CCBIPanel {
    ZOV_PANEL(MailContent, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // The mail shown.
    virtual uint32_t getMailId() const { return _mailId; }
    virtual void setMailId(uint32_t id) { _mailId = id; }
    // Collected attachments leave the collect button disabled.
    virtual void updateGainItemBtn(bool /*collected*/) {}

  private:
    uint32_t _mailId = 0;
    Zov::Connection _mailChanged;
};
