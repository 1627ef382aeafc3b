#pragma once
// The season fight's result panels, opened by the battle's action queue for
// the result action 1053: the victory (the score gained, before and after,
// the four rewards of lowest item id) pushed on the panel stack, and the
// defeat on the top UI layer. A panel still shown is neither added again nor
// refilled. Confirming either leaves the battle for the main frame; the
// victory then pops the top panel, the defeat takes itself off the top UI
// layer. Every touch stays with them while shown.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;
class stUnitFightBattleEnd;

class UnitFightBattleEndLayer : public CCBIPanel {
    ZOV_PANEL(UnitFightBattleEndLayer, CCBIPanel)

  public:
    static constexpr int kRewards = 4;
    // Where a reward head sits in its frame.
    static constexpr float kHeadPlace = 37.5f;

    // The open panel or a new one; a new one is centred, filled from the
    // action and pushed on the panel stack. Null when it cannot be built.
    static UnitFightBattleEndLayer* showUnitFightBattleEndLayer(const stUnitFightBattleEnd* action);

    UnitFightBattleEndLayer();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;

    // The scores and the rewards in ascending item id, at most four; nothing
    // without an action.
    void updateLayer(const stUnitFightBattleEnd* action);
    void clickClose(engine::Ref* sender, unsigned event);

    HeroHeader* getRewardHead(int slot) const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    std::array<engine::Node*, kRewards> _awardItems{};
    std::array<HeroHeader*, kRewards> _heads{};  // children of _awardItems
    engine::Node* _awardScore = nullptr;
    engine::Node* _curScore = nullptr;
    engine::Node* _newScore = nullptr;
    ui::PanelBinding _members;
};

class UnitFightBattleLoseLayer : public CCBIPanel {
    ZOV_PANEL(UnitFightBattleLoseLayer, CCBIPanel)

  public:
    // The open panel or a new one, centred on the top UI layer; null when it
    // cannot be built.
    static UnitFightBattleLoseLayer* showUnitFightBattleLoseLayer();

    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void clickClose(engine::Ref* sender, unsigned event);
};
