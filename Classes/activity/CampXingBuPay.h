#pragma once
// The penalty boss's paid attempt ("CampXingBu_Pay"): the gold price,
// confirm or cancel.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}  // namespace engine

class CampXingBuPay : public CCBIPanel {
    ZOV_PANEL(CampXingBuPay, CCBIPanel)

  public:
    CampXingBuPay();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // 1 asks for the attempt and closes, 2 closes.
    void press(int tag);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::LabelTTF* _gold = nullptr;  // retained
    ui::PanelBinding _members;
};
