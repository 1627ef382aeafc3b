#pragma once
// The instant finish of one daily mission for its price in gems; short of
// gems it shows the not-enough-gems pop-up and sends nothing. It sends one
// request and closes; the replies update the task store, which redraws the
// daily tab.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}  // namespace engine

class MissionGoldFinishPanel : public CCBIPanel {
    ZOV_PANEL(MissionGoldFinishPanel, CCBIPanel)

  public:
    MissionGoldFinishPanel();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "clickCancel" and "clickSure".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;
    uint64_t getTaskId() const { return _taskId; }
    void setTaskId(uint64_t taskId) { _taskId = taskId; }
    void clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) { removeFromParent(); }
    void clickSure(engine::Ref* /*sender*/, unsigned /*event*/) { sure(); }
    void sure();
    // The price shown, or empty before one is shown.
    std::string costText() const;

  private:
    uint64_t _taskId = 0;
    engine::LabelTTF* _costNum = nullptr;  // retained
    ui::PanelBinding _members;
};
