#pragma once
// The hero information pop-up's star page ("CardInfoStarEffect"): the
// talents of the nine star levels. It takes no touches and draws only when
// handed a hero; reused for another hero it keeps no star mark of the one
// before. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class CardInfoStarEffect : public CCBIPanel {
    ZOV_PANEL(CardInfoStarEffect, CCBIPanel)

  public:
    static constexpr int kStarLevels = 9;

    CardInfoStarEffect();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    void refreshView() override {}

    void updateBaseInfo(int baseId);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _inborn[kStarLevels] = {};
    engine::Node* _downStar[kStarLevels] = {};
    ui::PanelBinding _members;
};
