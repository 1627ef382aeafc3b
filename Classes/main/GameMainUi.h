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
    // Lights the task badge: daily missions unlocked and a vitality chest or
    // a daily reward waiting, or target tasks unlocked and a target reward
    // waiting. While on screen it follows the task store.
    void updateTaskRedTipState();
    bool isTaskRedTipShown() const { return _taskRedTip; }
    int getTaskRedTipUpdates() const { return _taskRedTipUpdates; }
    // Shows a feature panel in the host by class name. Least form: the host
    // switches when there is one; the call is recorded either way.
    void mainUISwitchToWithName(const std::string& name, bool flag);
    // The class name of the hosted feature panel; empty without one.
    std::string getCurGameMainUiPanel() const;
    // Back to the previous feature panel; false without a host or history.
    bool goBack();
    // The main frame's other switches. Least forms: recorded, in order, as
    // "setCityMode 0", "switchToHero", "switchToRob", "clickBuyStrength",
    // "switchToUnitFight", "updateGuideButtonAnimate".
    void setCityMode(bool city) { record(std::string("setCityMode ") + (city ? "1" : "0")); }
    void switchToHero() { record("switchToHero"); }
    void switchToRob() { record("switchToRob"); }
    void clickBuyStrength(engine::Ref*) { record("clickBuyStrength"); }
    void switchToUnitFight() { record("switchToUnitFight"); }
    void updateGuideButtonAnimate() { record("updateGuideButtonAnimate"); }
    // What the frame was asked, in order ("mainUISwitchToWithName EquipmentPanel 0").
    const std::vector<std::string>& getCalls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    // The switches asked for, in order: (class name, whole screen).
    const std::vector<std::pair<std::string, bool>>& getSwitches() const { return _switches; }
    void onEnter() override;
    void onExit() override;

  private:
    void record(const std::string& call) { _calls.push_back(call); }
    std::vector<std::string> _calls;

    PanelMultiplex* _host = nullptr;
    Zov::Connection _recruit;
    Zov::Connection _tasks;
    Zov::Connection _dailyCold;
    bool _taskRedTip = false;
    int _taskRedTipUpdates = 0;
    int _playerInfoReloads = 0;
    int _redBattleSwitches = 0;
    std::vector<std::pair<std::string, bool>> _switches;
};
