#pragma once
// The recruit screens and their popups. Least forms: each keeps what the
// recruit replies set on it; the art, the countdown's ticking and the reveal
// grow with the recruit screens. The list and the panel redraw on the player
// data's "recruit values changed" while on screen.
#include <string>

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

  protected:
    int _timeLeft = -1;
    int _leftCritTime = 0;

  private:
    Zov::Connection _recruit;
};

// The recruit panel.
class GachaPanel : public CCBIPanel {
    ZOV_PANEL(GachaPanel, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Reads the recruit values again.
    virtual void reloadGachaData() {}
    // Redraws the grid of one tab (2 the hero exchange, which follows the
    // handbook data's exchange state while on screen).
    static constexpr int kExchangeTab = 2;
    virtual void refreshGridView(int /*tab*/) {}
    virtual void updateRedPoint() {}
    // Plays the reveal of the recruited cards.
    virtual void beginAnimate(const msg::RecruitRes& /*result*/) {}
    // The fragment list's sell button: the confirmation of the marked
    // fragments (SellChipTip, centred in this panel), or error 10904 when
    // none is marked.
    static constexpr int kNoChipsMarked = 10904;
    void sellMarkedChips();
    // Least forms: the panel a go-to came from (returned to on close), and
    // the tab chosen.
    virtual void setEnterType(int type) { _enterType = type; }
    int getEnterType() const { return _enterType; }
    virtual void click(int tab) { _tab = tab; }
    int getTab() const { return _tab; }

  private:
    Zov::Connection _recruit;
    Zov::Connection _exchange;
    int _enterType = 0;
    int _tab = 0;
};

// The recruit failure popups: hero bag full, jade-seal hint, not enough gems.
class gachaHintFull : public CCBIPanel {
    ZOV_PANEL(gachaHintFull, CCBIPanel)
};
class gachaHintYuxi : public CCBIPanel {
    ZOV_PANEL(gachaHintYuxi, CCBIPanel)
};
// The gem-shortage popup keeps the panel it was opened from, for the
// top-up panel's way back.
class gachaHintCash : public CCBIPanel {
    ZOV_PANEL(gachaHintCash, CCBIPanel)

  public:
    void setFromPanel(const std::string& name) { _fromPanel = name; }
    const std::string& getFromPanel() const { return _fromPanel; }

  private:
    std::string _fromPanel;
};

// The recruit confirmation popup. Least form: its texts grow with the
// recruit screens.
class GachaQueRen : public CCBIPanel {
    ZOV_PANEL(GachaQueRen, CCBIPanel)

  public:
    // Which recruit it confirms.
    virtual void setGachaType(int /*type*/) {}
};

// The recruit result panel: the cards of a recruit of several, opened when
// their reveal has brought them in. Least form: the grid grows with the
// recruit screens.
class GachaEnd : public CCBIPanel {
    ZOV_PANEL(GachaEnd, CCBIPanel)

  public:
    // Shows the cards of the result.
    virtual void updataView(const msg::RecruitRes& /*result*/) {}
};

// The hero-soul pop-up of a one-card recruit that drew a hero's soul. Least
// form: its header grows with the recruit screens.
class gachaSoulGet : public CCBIPanel {
    ZOV_PANEL(gachaSoulGet, CCBIPanel)

  public:
    // The header of the soul's item and how many were drawn.
    virtual void initHeroHead(int /*itemId*/, int /*count*/) {}
};

// The hero-exchange confirmation popup; the exchange reply takes it away.
class ExchangeTips : public CCBIPanel {
    ZOV_PANEL(ExchangeTips, CCBIPanel)
};
