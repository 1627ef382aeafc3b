#pragma once
// The main frame of the scene "GameMainUi". Least form: it holds the feature
// host once one is given and clears the host's back history; the bars, tabs
// and the host's creation grow with the main frame.
#include <string>
#include <utility>
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class PanelMultiplex;

class GameMainUi : public CCBIPanel {
    ZOV_PANEL(GameMainUi, CCBIPanel)

  public:
    ~GameMainUi() override;
    // The feature host (retained), or null before it is made.
    PanelMultiplex* getMainPanel() const { return _host; }
    void setMainPanel(PanelMultiplex* host);
    // Forgets the feature history; nothing without a host.
    void cleanHistory();
    // Redraws the top bar from the player data; least form: counted. While on
    // screen it follows the stored recruit values.
    void reloadPlayerInfo() { ++_playerInfoReloads; }
    int getPlayerInfoReloadCount() const { return _playerInfoReloads; }
    // Shows the Dav Ozedi map in the feature host. Least form: counted; the
    // switch grows with the main frame's sub-panels.
    void switchToRedBattle() { ++_redBattleSwitches; }
    int getRedBattleSwitchCount() const { return _redBattleSwitches; }
    // The name of the feature panel on show; empty without a host.
    std::string getCurGameMainUiPanel() const;
    // Back to the previous feature panel; false without a host or history.
    bool goBack();
    // Shows a feature panel by name (whole screen when `fullScreen`). Least
    // form: the requests are kept in order; the switch grows with the main
    // frame's sub-panels.
    void mainUISwitchToWithName(const std::string& name, bool fullScreen) {
        _switches.emplace_back(name, fullScreen);
    }
    const std::vector<std::pair<std::string, bool>>& getSwitches() const { return _switches; }
    void onEnter() override;
    void onExit() override;

  private:
    PanelMultiplex* _host = nullptr;
    Zov::Connection _recruit;
    int _playerInfoReloads = 0;
    int _redBattleSwitches = 0;
    std::vector<std::pair<std::string, bool>> _switches;
};
