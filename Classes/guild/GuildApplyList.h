#pragma once
// The applications to the guild. Least form: while on screen it redraws on
// a new application list; its table and member count grow with the guild.
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class GuildApplyList : public CCBIPanel {
    ZOV_PANEL(GuildApplyList, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Redraws the member count and reloads the application table.
    virtual void updateBaseInfo() {}

  private:
    std::vector<Zov::Connection> _connections;
};
