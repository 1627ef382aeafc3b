#pragma once
// The guild's member page. Least form: while on screen it redraws on a new
// member list and a new application list (its count of open applications);
// its table and buttons grow with the guild.
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class GuildMemberList : public CCBIPanel {
    ZOV_PANEL(GuildMemberList, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Redraws the buttons and reloads the member table.
    virtual void updateBaseInfo() {}

  private:
    std::vector<Zov::Connection> _connections;
};
