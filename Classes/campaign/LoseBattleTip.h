#pragma once
// The defeat advice over a lost battle (layout "LoseGuide"): the fighting
// capacity of the attack line-up and the ways to grow stronger. Every allowed
// choice leaves the battle and names the panel the main screen opens after it
// (buttons by tag); a locked feature shows its lock notice and keeps the tip.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelBMFont;
}

class LoseBattleTip : public CCBIPanel {
    ZOV_PANEL(LoseBattleTip, CCBIPanel)

  public:
    LoseBattleTip();

    void onCreate() override;
    void buttonCallBack(engine::Ref* sender, unsigned event);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    // Names the main screen's next panel (none when empty) and leaves the battle.
    void leave(const std::string& nextPanel);

    engine::LabelBMFont* _fightPoint = nullptr;  // retained
    ui::PanelBinding _members;                   // the layout members above, by name
};
