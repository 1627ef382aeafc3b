#pragma once
// The card screens the card handler's replies reach. Least forms: each keeps
// only the operations the replies and the stores call, with empty bodies; the
// screens grow with the card collection. The screens that only redraw follow
// the stores' signals while they are on screen: the card bag the card list
// and its capacity, the line-up editor each single card record, the assistant
// generals the line-ups, the team formation a
// line-up the server replaced.
#include <cstdint>
#include <vector>

#include "CCBIPanel.h"
#include "CardData.h"
#include "LieutenantGenerals.h"
#include "MonDeveMainPanel.h"
#include "MonEvoMainPanel.h"
#include "MonEvoMaterialGetPanel.h"
#include "MonEvoSmallAni.h"
#include "MonsterBag.h"
#include "Signal.h"
#include "card.pb.h"

// The line-up editor.
class TeamEdit : public CCBIPanel {
    ZOV_PANEL(TeamEdit, CCBIPanel)

  public:
    virtual void refreshGridView() {}
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _cardUpdated;
};

// The hero swap panel.
class ChangeHero : public CCBIPanel {
    ZOV_PANEL(ChangeHero, CCBIPanel)

  public:
    // Leaves the swap and refreshes the line-up panels.
    virtual void clickBack(engine::Ref* /*sender*/, int /*value*/) {}
    // Selects the line-up slot to change.
    virtual void setTeamDataWithIdx(int /*team*/, int /*slot*/) {}
};

// The team formation: after a line-up the server replaced it shows the
// selected line-up again, with the equipment store on that line-up.
class OrgTeams : public CCBIPanel {
    ZOV_PANEL(OrgTeams, CCBIPanel)

  public:
    virtual void setTeamDataWithIdx(int /*index*/) {}
    // The attack line-up, for the rob target or the arena opponent.
    virtual void setTeamAttackMode() {}
    virtual void setIsRob(bool /*rob*/) {}
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _lineUpReplaced;
};
