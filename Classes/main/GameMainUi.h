#pragma once
// The main frame of the scene "GameMainUi". Least form: it holds the feature
// host once one is given, switches and clears the host, and lights its task
// badge; the bars, tabs and the host's creation grow with the main frame, and
// its other operations have empty bodies until then. While on screen its top
// bar follows the stored recruit values, the line-ups, each single card
// record, the hero exchanges and the new equipment's fighting capacity; its
// task badge the task store; its "new" badges the dungeon progress and the
// modes' markers; its campaign point the expedition red point.
#include <string>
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
    // Redraws the top bar from the player data.
    virtual void reloadPlayerInfo() {}
    // Shows the Dav Ozedi map in the feature host.
    virtual void switchToRedBattle() {}
    // Shows the line-up page "OrgTeams" in the feature host.
    virtual void organizeTeams() {}
    // Lights the task badge: daily missions unlocked and a vitality chest or
    // a daily reward waiting, or target tasks unlocked and a target reward
    // waiting.
    virtual void updateTaskRedTipState();
    bool isTaskRedTipShown() const { return _taskRedTip; }
    // The "new" badges of the dungeon and campaign tabs, and the campaign point.
    virtual void updateNewSpriteState() {}
    virtual void updateZhengZhanRedTipState() {}
    // Shows a feature panel in the host by class name (the host switches
    // when there is one).
    virtual void mainUISwitchToWithName(const std::string& name, bool flag);
    // The class name of the hosted feature panel; empty without one.
    std::string getCurGameMainUiPanel() const;
    // Back to the previous feature panel; false without a host or history.
    bool goBack();
    // The main frame's other switches.
    virtual void setCityMode(bool /*city*/) {}
    virtual void switchToHero() {}
    virtual void switchToRob() {}
    virtual void clickBuyStrength(engine::Ref*) {}
    virtual void switchToUnitFight() {}
    virtual void updateGuideButtonAnimate() {}
    void onEnter() override;
    void onExit() override;

  private:
    PanelMultiplex* _host = nullptr;
    std::vector<Zov::Connection> _connections;
    bool _taskRedTip = false;
};
