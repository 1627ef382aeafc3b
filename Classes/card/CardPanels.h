#pragma once
// The card screens the card handler's replies reach. Least forms: each
// records the calls made to it, in order, so a reply's effect can be
// checked; the screens grow with the card collection. The screens that only
// redraw follow the stores' signals while they are on screen: the card bag
// the card list and its capacity, the line-up editor each single card
// record, the handbook its states, the assistant generals the line-ups.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CardData.h"
#include "RecordingPanel.h"
#include "Signal.h"

namespace card {
using RecordingPanel = ui::RecordingPanel;
}  // namespace card

// The card bag.
class MonsterBag : public card::RecordingPanel {
    ZOV_PANEL(MonsterBag, card::RecordingPanel)

  public:
    // Redraws its grid, sort information and card count after the list changed.
    void updateAfterSell() { record("updateAfterSell"); }
    // Redraws its card count after the capacity changed.
    void addBagCapacity() { record("addBagCapacity"); }
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _listChanged;
    Zov::Connection _capacityChanged;
};

// The line-up editor.
class TeamEdit : public card::RecordingPanel {
    ZOV_PANEL(TeamEdit, card::RecordingPanel)

  public:
    void refreshGridView() { record("refreshGridView"); }
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _cardUpdated;
};

// The development page: the result animation is handed the developed card.
class MonDeveMainPanel : public card::RecordingPanel {
    ZOV_PANEL(MonDeveMainPanel, card::RecordingPanel)

  public:
    void playDeveAni(const Cmd::CardData& result, uint16_t value);
    const Cmd::CardData& getDeveResult() const { return _result; }
    uint16_t getDeveValue() const { return _value; }

  private:
    Cmd::CardData _result;
    uint16_t _value = 0;
};

// The star-up page, on its own or embedded in the hero details panel.
class MonEvoMainPanel : public card::RecordingPanel {
    ZOV_PANEL(MonEvoMainPanel, card::RecordingPanel)

  public:
    // Shows the stats after the star-up from the card as it will be.
    void updateAfterEvoInfo(const Cmd::CardData& after);
    const Cmd::CardData& getAfterEvo() const { return _after; }

  private:
    Cmd::CardData _after;
};

// The small star animation over the star-up page.
class MonEvoSmallAni : public CCBIPanel {
    ZOV_PANEL(MonEvoSmallAni, CCBIPanel)
};

// The famous-generals handbook.
class CardHandbookLayer : public card::RecordingPanel {
    ZOV_PANEL(CardHandbookLayer, card::RecordingPanel)

  public:
    void updateHandbook() { record("updateHandbook"); }
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _statesApplied;
};

// The hero swap panel.
class ChangeHero : public card::RecordingPanel {
    ZOV_PANEL(ChangeHero, card::RecordingPanel)

  public:
    // Leaves the swap and refreshes the line-up panels.
    void clickBack(engine::Ref* sender, int value);
};

// The assistant generals.
class LieutenantGenerals : public card::RecordingPanel {
    ZOV_PANEL(LieutenantGenerals, card::RecordingPanel)

  public:
    void refreshView() override { record("refreshView"); }
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _lineUps;
};

// The team formation.
class OrgTeams : public card::RecordingPanel {
    ZOV_PANEL(OrgTeams, card::RecordingPanel)

  public:
    void setTeamDataWithIdx(int index) { record("setTeamDataWithIdx " + std::to_string(index)); }
};
