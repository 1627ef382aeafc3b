#pragma once
// The result screen of the star-up that went through its confirmation
// (layout "cardPromoteFinish"): level, hit points, attack and defence count
// in two seconds from the card's old values to its new ones; a touch returns
// to the star-up start list. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "CardData.h"
#include "PanelBinding.h"

class MonEvoAniPanel : public CCBIPanel {
    ZOV_PANEL(MonEvoAniPanel, CCBIPanel)

  public:
    static constexpr float kCountSeconds = 2.0f;

    MonEvoAniPanel();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;

    // Counts up to the new record, then stores it (and drops the materials).
    void playDeveAni(const Cmd::CardData& result);
    void closeMyPanel();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* level = nullptr;
    engine::Node* blood = nullptr;
    engine::Node* attack = nullptr;
    engine::Node* defend = nullptr;
    ui::PanelBinding _members;
};
