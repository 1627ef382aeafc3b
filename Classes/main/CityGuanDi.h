#pragma once
// The residence pop-up of the home city (layout "CityGuanDi"): the five city
// tiers with the text that tells how each is unlocked, the mark on the tier
// the player has reached (the city's own tier rule) and one button per tier
// (tags 1 to 5) that opens the tier's longer texts in a `CityGuanDiTxT`
// pop-up. It reads city_main and nothing else. Main thread only.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class CityGuanDi : public CCBIPanel {
    ZOV_PANEL(CityGuanDi, CCBIPanel)

  public:
    static constexpr int kTiers = 5;

    CityGuanDi();

    // Takes every touch while on screen and reads its texts again.
    void onEnter() override;
    void onExit() override;
    // The five unlock texts, and the mark of the reached tier alone.
    void refreshView() override;
    // A tier button: that tier's texts in a new pop-up on the top UI layer.
    void buttonCallback(engine::Ref* sender, unsigned event);
    // Leaves at once, without a closing animation.
    void clickClose(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::Sprite* _choose[kTiers] = {};    // retained; [0] marks tier 1
    engine::LabelTTF* _unlock[kTiers] = {};  // retained; [0] is tier 1's
    ui::PanelBinding _members;
};
