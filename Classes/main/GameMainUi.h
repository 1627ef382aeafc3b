#pragma once
// The main frame of the scene "GameMainUi". Least form: it holds the feature
// host once one is given and clears the host's back history; the bars, tabs
// and the host's creation grow with the main frame.
#include <string>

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
    // The name of the panel shown in the feature area; empty without a host.
    std::string getCurrentPanelName() const;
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
    // Lights the task badge: daily missions unlocked and a vitality chest or
    // a daily reward waiting, or target tasks unlocked and a target reward
    // waiting. While on screen it follows the task store.
    void updateTaskRedTipState();
    bool isTaskRedTipShown() const { return _taskRedTip; }
    int getTaskRedTipUpdates() const { return _taskRedTipUpdates; }
    void onEnter() override;
    void onExit() override;

  private:
    PanelMultiplex* _host = nullptr;
    Zov::Connection _recruit;
    Zov::Connection _tasks;
    Zov::Connection _dailyCold;
    bool _taskRedTip = false;
    int _taskRedTipUpdates = 0;
    int _playerInfoReloads = 0;
    int _redBattleSwitches = 0;
};
