#pragma once
// The recruit screens and their popups. Least forms: each records the
// operations the recruit replies make on it; the art, the countdown's ticking
// and the reveal grow with the recruit screens. The list and the panel redraw
// on the player data's "recruit values changed" while on screen.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"
#include "message.pb.h"

// The recruit list: the free-recruit countdown and the draws left until a
// guaranteed high-quality hero.
class GachaList : public CCBIPanel {
    ZOV_PANEL(GachaList, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Starts the free-recruit countdown from this many seconds.
    void startTimeLeft(int seconds) { _timeLeft = seconds; }
    // The draws left until a guaranteed hero; hidden at 0.
    void setLeftCritTime(int draws) { _leftCritTime = draws; }
    void refreshView() override { ++_redraws; }
    int getTimeLeft() const { return _timeLeft; }
    int getLeftCritTime() const { return _leftCritTime; }
    bool isCritTimeShown() const { return _leftCritTime != 0; }
    int getRedrawCount() const { return _redraws; }

  private:
    Zov::Connection _recruit;
    int _timeLeft = -1;
    int _leftCritTime = 0;
    int _redraws = 0;
};

// The recruit panel.
class GachaPanel : public CCBIPanel {
    ZOV_PANEL(GachaPanel, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Reads the recruit values again.
    void reloadGachaData() { _steps.push_back("reloadGachaData"); }
    // Redraws the grid of one tab (2 the hero exchange, which follows the
    // handbook data's exchange state while on screen).
    static constexpr int kExchangeTab = 2;
    void refreshGridView(int tab) { _steps.push_back("refreshGridView " + std::to_string(tab)); }
    void updateRedPoint() { _steps.push_back("updateRedPoint"); }
    // Plays the reveal of the recruited cards.
    void beginAnimate(const msg::RecruitRes& result);
    const std::vector<std::string>& getSteps() const { return _steps; }
    const std::vector<msg::RecruitRes>& getReveals() const { return _reveals; }

  private:
    Zov::Connection _recruit;
    Zov::Connection _exchange;
    std::vector<std::string> _steps;
    std::vector<msg::RecruitRes> _reveals;
};

// The recruit failure popups: hero bag full, jade-seal hint, not enough gems.
class gachaHintFull : public CCBIPanel {
    ZOV_PANEL(gachaHintFull, CCBIPanel)
};
class gachaHintYuxi : public CCBIPanel {
    ZOV_PANEL(gachaHintYuxi, CCBIPanel)
};
class gachaHintCash : public CCBIPanel {
    ZOV_PANEL(gachaHintCash, CCBIPanel)
};

// The recruit confirmation popup. Least form: it is set up with its recruit
// type; its texts grow with the recruit screens.
class GachaQueRen : public CCBIPanel {
    ZOV_PANEL(GachaQueRen, CCBIPanel)

  public:
    virtual void setGachaType(int /*type*/) {}
};

// The hero-exchange confirmation popup; the exchange reply takes it away.
class ExchangeTips : public CCBIPanel {
    ZOV_PANEL(ExchangeTips, CCBIPanel)
};
