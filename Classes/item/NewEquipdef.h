#pragma once
// The defence link popup on the new-equipment page (layout "NewEquipdef"):
// the up to three defence heroes other than the one linked to the shown
// hero's set, each a button that links the set to that hero instead. The
// page creates it once, redraws it before each toggle and keeps it as a
// hidden child; the new link shows with the next assignment.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class NewEquipdef : public CCBIPanel {
    ZOV_PANEL(NewEquipdef, CCBIPanel)

  public:
    static constexpr int kChoices = 3;

    NewEquipdef();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void updateBaseInfo();
    // The choice of tag 1 to 3: sends equip::NewEquipExchangeDef and hides the popup.
    void clickChange(int tag);
    void clickChange(engine::Ref* sender, unsigned /*event*/);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _icons[kChoices] = {};
    engine::Sprite* _frames[kChoices] = {};
    ui::PanelBinding _members;  // the layout members above (retained), by name
};
