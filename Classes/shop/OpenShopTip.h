#pragma once
// The tip that a merchant has come after a dungeon battle (layout
// "ShopReflash", on the top UI layer): it names the merchant of the session
// data's open type and leads to the merchants' shop on that merchant's tab.
// The merchant-appeared flag lives in the session data; going or closing
// clears it.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class OpenShopTip : public CCBIPanel {
    ZOV_PANEL(OpenShopTip, CCBIPanel)

  public:
    OpenShopTip();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // "豪商商人" for open type 2, "黑市商人" for 3, else empty.
    virtual void updateBaseInfo();
    void clickGo();
    void clickClose();
    void clickGo(engine::Ref* /*sender*/, unsigned /*event*/) { clickGo(); }
    void clickClose(engine::Ref* /*sender*/, unsigned /*event*/) { clickClose(); }

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _name = nullptr;  // retained
    ui::PanelBinding _members;      // the layout member above, by name
};
