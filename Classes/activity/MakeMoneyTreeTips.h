#pragma once
// The money tree's popup when no shake is left ("makeMoneyTreeVipTips"): below
// the highest VIP level it offers the VIP privileges page, at the highest it
// only closes. The page opens in the main frame, through the UI services.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class LabelTTF;
}  // namespace engine

class MakeMoneyTreeTips : public CCBIPanel {
    ZOV_PANEL(MakeMoneyTreeTips, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    MakeMoneyTreeTips();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "clickClose" and "clickSeeVipRight".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    // Every touch stays with the popup while it is shown.
    void refreshView() override;
    // Below the highest VIP level: btnWriting1, btnWriting3, getMoreVip, btn1
    // and btn3; at it: btnWriting2 and btn2.
    void updateBaseInfo();
    void clickClose() { removeFromParent(); }
    void clickSeeVipRight();
    void clickClose(engine::Ref* /*sender*/, unsigned /*event*/) { clickClose(); }
    void clickSeeVipRight(engine::Ref* /*sender*/, unsigned /*event*/) { clickSeeVipRight(); }
    // buQuanNode for true, numNode for false.
    void setBuQuanNodeShow(bool show);
    // A layout member by its name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _buQuanNode = nullptr;       // retained
    engine::Node* _numNode = nullptr;          // retained
    engine::LabelTTF* _btnWriting1 = nullptr;  // retained
    engine::LabelTTF* _btnWriting2 = nullptr;  // retained
    engine::LabelTTF* _btnWriting3 = nullptr;  // retained
    engine::LabelTTF* _getMoreVip = nullptr;   // retained
    engine::ControlButton* _btn1 = nullptr;    // retained
    engine::ControlButton* _btn2 = nullptr;    // retained
    engine::ControlButton* _btn3 = nullptr;    // retained
    ui::PanelBinding _members;                 // the layout members above, by name
};
