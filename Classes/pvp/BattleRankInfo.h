#pragma once
// The observed player's team, on the top UI layer after an observe reply:
// name, fighting power and the heads of the first four heroes of the attack
// line-up (a hero of base id 0 shows none). Each fill replaces the heads of
// the one before. It redraws from the rank store (updateTeamInfo) as it
// enters and on each new observed player while on screen; a tapped head
// opens that player's profile (ViewMain in mode 100) on that hero. Every
// touch stays with it while shown; close is tag 8.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "HeroHeader.h"
#include "PanelBinding.h"
#include "ServerBattleRankData.h"
#include "Signal.h"

class BattleRankInfo;

// Hands a tapped head's hero base id to the popup.
class BattleRankInfoDelegate : public HeroHeaderDelegate {
  public:
    explicit BattleRankInfoDelegate(BattleRankInfo* owner) : _owner(owner) {}
    void heroHeaderWithIdx(int id, const std::string& text) override;

  private:
    BattleRankInfo* _owner;  // owns this
};

class BattleRankInfo : public CCBIPanel {
    ZOV_PANEL(BattleRankInfo, CCBIPanel)

  public:
    static constexpr int kHeads = 4;
    static constexpr int kCloseTag = 8;

    BattleRankInfo();
    ~BattleRankInfo() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;

    // Fills it from the rank store's observed player.
    virtual void updateTeamInfo();
    // Opens the observed player's profile on the hero of that base id.
    void teamCellCallBack(int baseId);
    void buttonCallback(engine::Ref* sender, unsigned event);

    HeroHeader* getHead(int slot) const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void clearHeads();

    std::array<engine::Node*, kHeads> _places{};
    std::array<HeroHeader*, kHeads> _heads{};  // retained
    engine::Node* _userName = nullptr;
    engine::Node* _figntPoint = nullptr;
    engine::Node* _teamInfo = nullptr;
    ui::PanelBinding _members;
    BattleRankInfoDelegate _delegate{this};
    Zov::Connection _observed;
};
