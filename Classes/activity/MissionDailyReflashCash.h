#pragma once
// The daily missions' paid refresh confirmation: it uses a refresh card
// before gems; short of both it shows the not-enough-gems pop-up and sends
// nothing. It sends one request and closes; the replies update the task store,
// which redraws the daily tab.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}  // namespace engine

class MissionDailyReflashCash : public CCBIPanel {
    ZOV_PANEL(MissionDailyReflashCash, CCBIPanel)

  public:
    MissionDailyReflashCash();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback": tag 1 cancel, tag 2 confirm.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void confirm();

  private:
    engine::LabelTTF* _cashNum = nullptr;     // retained
    engine::LabelTTF* _ownCashNum = nullptr;  // retained
    engine::LabelTTF* _cardNum = nullptr;     // retained
    engine::LabelTTF* _ownCardNum = nullptr;  // retained
    ui::PanelBinding _members;
};
