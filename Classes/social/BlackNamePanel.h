#pragma once
// The chat blacklist panel (layout "SettingBlackName"), opened from the
// settings panel. Least form: its list grows with the chat.
#include "CCBIPanel.h"

class BlackNamePanel : public CCBIPanel {
    ZOV_PANEL(BlackNamePanel, CCBIPanel)

  public:
    // Builds the list on first use and reloads it from the chat blacklist.
    virtual void refreshTableView() {}
};
