#pragma once
// The camp hub's bun-eating tab ("CampChiBaoZi"): start when eating is open,
// a not-meal-time text else. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class CampChiBaoZi;
namespace engine {
class ControlButton;
class LabelTTF;
}  // namespace engine

class CampChiBaoZi : public CCBIPanel {
    ZOV_PANEL(CampChiBaoZi, CCBIPanel)

  public:
    CampChiBaoZi();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;
    // 1 opens the game full screen and closes the hub.
    void press(int tag);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::LabelTTF* _notTime = nullptr;        // retained
    engine::ControlButton* _startEat = nullptr;  // retained
    ui::PanelBinding _members;
};
