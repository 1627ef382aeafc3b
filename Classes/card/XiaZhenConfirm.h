#pragma once
// The take-off confirmation of the line-up screen (layout "xiazhenConfirm"):
// "主公，是否确定下阵" and the hero's name; button 3 takes the hero off the
// position (2013, behind the wait overlay), button 2 closes. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class XiaZhenConfirm : public CCBIPanel {
    ZOV_PANEL(XiaZhenConfirm, CCBIPanel)

  public:
    enum Button { kCancel = 2, kAccept = 3 };

    XiaZhenConfirm();
    ~XiaZhenConfirm() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void refreshView() override;

    // The position (from 0) of the current line-up to take off.
    void setTeamIdx(int position);
    int getTeamIdx() const { return _position; }
    void settextLabel(const std::string& text);
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _position = -1;
    engine::Node* textLabel = nullptr;
    ui::PanelBinding _members;
};
