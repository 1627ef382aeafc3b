#pragma once
// The mail list. Least form: while on screen it reloads its table when a mail
// is stored or removed; the table, its rows and the reading panel grow with
// the mail screens.
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class MailPanel : public CCBIPanel {
    ZOV_PANEL(MailPanel, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Reloads the table from the mail store.
    virtual void refreshTableView() {}
    // After a new mail (nothing more yet).
    virtual void updateAfterRecNew() {}

  private:
    std::vector<Zov::Connection> _connections;
};
