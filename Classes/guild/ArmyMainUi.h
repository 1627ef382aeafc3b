#pragma once
// The guild main screen. While on screen it redraws from the guild store (the
// guild record, the player's member record, the dispatched mercenaries) and
// rebuilds one event text per `union_log` entry; its tabs, buttons and chat
// red point grow with the guild.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class ArmyMainUi : public CCBIPanel {
    ZOV_PANEL(ArmyMainUi, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    // One rich-text markup per guild event, in `union_log` order.
    const std::vector<std::string>& eventTexts() const { return _eventTexts; }

  private:
    void spliteThingsTip();

    std::vector<std::string> _eventTexts;
    std::vector<Zov::Connection> _connections;
};
