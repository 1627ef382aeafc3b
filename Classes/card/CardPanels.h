#pragma once
// The card screens the card handler's replies reach. Least forms: each keeps
// only the operations the replies and the stores call, with empty bodies; the
// screens grow with the card collection. The screens that only redraw follow
// the stores' signals while they are on screen: the card bag the card list
// and its capacity, the assistant generals the line-ups, the general-star page the own stars, the
// handbook's collection panel and main panel its progress (the main panel
// also its red points).
#include <cstdint>
#include <vector>

#include "CCBIPanel.h"
#include "CardData.h"
#include "ChangeHero.h"
#include "MonEvoMainPanel.h"
#include "MonEvoMaterialGetPanel.h"
#include "MonEvoSmallAni.h"
#include "MonsterBag.h"
#include "OrgTeams.h"
#include "Signal.h"
#include "TeamEdit.h"
#include "card.pb.h"

// The development page: the result animation is handed the developed card
// and the reply's value; the animation applies the card when it ends.
class MonDeveMainPanel : public CCBIPanel {
    ZOV_PANEL(MonDeveMainPanel, CCBIPanel)

  public:
    virtual void playDeveAni(const Cmd::CardData& /*result*/, uint16_t /*value*/) {}
};

// The assistant generals.
class LieutenantGenerals : public CCBIPanel {
    ZOV_PANEL(LieutenantGenerals, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

    // Another player's line-up read-only (least form: what it was given, and
    // its assistant slots by the viewed player's level the profile stored).
    virtual void viewRelationWithData(const std::vector<card::CardBaseInfo>& mains,
                                      const std::vector<card::CardBaseInfo>& assists,
                                      const std::vector<int>& assistBaseIds);
    bool isReadOnly() const { return _readOnly; }
    const std::vector<card::CardBaseInfo>& getMainCards() const { return _mains; }
    const std::vector<card::CardBaseInfo>& getAssistCards() const { return _assists; }
    const std::vector<int>& getAssistBaseIds() const { return _assistIds; }
    int getMaxAssistNum() const { return _maxAssists; }

  private:
    Zov::Connection _lineUps;
    bool _readOnly = false;
    std::vector<card::CardBaseInfo> _mains;
    std::vector<card::CardBaseInfo> _assists;
    std::vector<int> _assistIds;
    int _maxAssists = 0;
};

// The general-star page.
class CardStarPage : public CCBIPanel {
    ZOV_PANEL(CardStarPage, CCBIPanel)

  public:
    virtual void updateBaseInfo() {}
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _stars;
};

// The handbook's collection panel (the blue and purple counters).
class HandBookCollectPanel : public CCBIPanel {
    ZOV_PANEL(HandBookCollectPanel, CCBIPanel)

  public:
    virtual void updateBaseInfo() {}
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _progress;
};

// The handbook's main panel with its tabs.
class HandBookMainPanel : public CCBIPanel {
    ZOV_PANEL(HandBookMainPanel, CCBIPanel)

  public:
    virtual void refreshTableView() {}
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _progress;
    Zov::Connection _redPoints;
};
