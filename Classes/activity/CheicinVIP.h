#pragma once
// The popup that names the VIP level a box's second purchase needs.
//
// Part of the monthly sign-in: the calendar asks for the month when it is
// created and redraws from the sign-in store while on screen; the popups show
// what they were given and are not redrawn by later replies. A button's
// meaning is its tag in the one "buttonCallback".
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}  // namespace engine

class CheicinVIP : public CCBIPanel {
    ZOV_PANEL(CheicinVIP, CCBIPanel)

  public:
    CheicinVIP();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void initLayerByData(int vipLevel);
    void buttonCallback(engine::Ref* sender, unsigned event);

  protected:
    int _vipLevel = 0;
    std::string _text;

  private:
    engine::LabelTTF* _strLabel = nullptr;
    ui::PanelBinding _members;
};
