/*
 * Declares a popup that writes the stored reward to its label on entering and sends its button
 * through buttonCallback to press.
 */
#pragma once
// The penalty boss's result ("CampXingBu_End"): the server's reward.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}  // namespace engine

class CampXingBuEnd : public CCBIPanel {
    ZOV_PANEL(CampXingBuEnd, CCBIPanel)

  public:
    CampXingBuEnd();
    // Takes the nodes named in the binding and leaves other names to CCBIPanel.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // 1 closes the show and this popup.
    void press(int tag);
    // Looks a node up by its layout name, not by the C++ field name.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::LabelTTF* _reward = nullptr;  // retained
    ui::PanelBinding _members;
};
