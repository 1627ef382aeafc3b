#pragma once
// The hero materials of the evolving card's next star (layout
// "cardPromotePart"): up to eight hero icons, each with the number of such
// heroes owned against the number needed, black when there are enough, red
// when not. The layouts that nest it build it; it draws itself on entering
// the stage. Main thread.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class CommonMaterialPanel : public CCBIPanel {
    ZOV_PANEL(CommonMaterialPanel, CCBIPanel)

  public:
    static constexpr int kSlots = 8;

    CommonMaterialPanel();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void refreshView() override { updateCardInfo(); }
    // Slots past the list keep what they show.
    void updateCardInfo();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    std::array<engine::Sprite*, kSlots> icon{};
    std::array<engine::Node*, kSlots> num{};
    ui::PanelBinding _members;
};
