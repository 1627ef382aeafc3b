#pragma once
// The guest choice of the login screen: enter as a guest, or log in with
// Mirra or Halvex. A choice starts only while no connection is under way;
// the Halvex choice is hidden when the Halvex app is not installed.
#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
}

class entergamevisitor : public CCBIPanel {
    ZOV_PANEL(entergamevisitor, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    entergamevisitor();
    static constexpr int kGuest = 1;
    static constexpr int kMirra = 2;
    static constexpr int kHalvex = 3;

    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::ControlButton* getHalvexBtn() const { return _halvexbtn; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::ControlButton* _halvexbtn = nullptr;  // retained
    ui::PanelBinding _members;                    // the layout members above, by name
};
