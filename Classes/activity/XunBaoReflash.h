#pragma once
// New places for a treasure map.
//
// Part of the treasure hunt: it reads the treasure-hunt store and sends the
// player's requests; every change of state comes back through the server's
// replies, which the store applies and signals to the panels on screen.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}  // namespace engine

class XunBaoReflash : public CCBIPanel {
    ZOV_PANEL(XunBaoReflash, CCBIPanel)

  public:
    static constexpr unsigned int kMapSettingRow = 1;
    XunBaoReflash();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    // 1 closes; 2 refreshes with a map (once until the answer) or toasts.
    void press(int tag);
    void delayUnLock(float /*dt*/) {}
    void cleanClickLock() {}
    // The treasure maps in the bag.
    static uint32_t mapCount();
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::LabelTTF* _ownCardLabel = nullptr;  // retained
    ui::PanelBinding _members;
};
