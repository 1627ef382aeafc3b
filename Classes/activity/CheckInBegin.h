#pragma once
// The frame that hosts the calendar.
//
// Part of the monthly sign-in: the calendar asks for the month when it is
// created and redraws from the sign-in store while on screen; the popups show
// what they were given and are not redrawn by later replies. A button's
// meaning is its tag in the one "buttonCallback".
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Layer;
}  // namespace engine

class CheckInBegin : public CCBIPanel {
    ZOV_PANEL(CheckInBegin, CCBIPanel)

  public:
    CheckInBegin();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

  private:
    engine::Layer* _checkinLayer = nullptr;
    ui::PanelBinding _members;
};
