#pragma once
// The money tree's popup when no shake is left ("makeMoneyTreeVipTips"): below
// the highest VIP level it offers the VIP privileges page, at the highest it
// only closes. Least form: it keeps which of its lines and buttons show.
#include <string>

#include "CCBIPanel.h"

class MakeMoneyTreeTips : public CCBIPanel {
    ZOV_PANEL(MakeMoneyTreeTips, CCBIPanel)

  public:
    // The highest VIP level: the largest of the VIP table's levels.
    static int highestVipLevel();

    // "clickClose" of the layout.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // Every touch stays with the popup while it is shown.
    void refreshView() override {
        alleventlock();
        updateBaseInfo();
    }
    void updateBaseInfo();
    void clickClose() { removeFromParent(); }
    void clickClose(engine::Ref* /*sender*/, unsigned /*event*/) { clickClose(); }
    void setBuQuanNodeShow(bool show) { _buQuanShown = show; }

  protected:
    // Below the highest VIP level: btnWriting1, btnWriting3, getMoreVip, btn1
    // and btn3; at it: btnWriting2 and btn2.
    bool _offerShown = false;
    bool _buQuanShown = false;
};
