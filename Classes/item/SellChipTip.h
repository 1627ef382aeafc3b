#pragma once
// Selling every hero fragment marked on the recruit screen's fragment list
// (layout "DuihuanTips"): the total price of the marked stacks the bag still
// holds, and `card::SaleCardSoul` with their item ids. The reply's handler
// empties the marked list. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class SellChipTip : public CCBIPanel {
    ZOV_PANEL(SellChipTip, CCBIPanel)

  public:
    SellChipTip();
    ~SellChipTip() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;

    void updateBase();
    void clickSure();
    void clickCancel();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void clickSure(engine::Ref*, unsigned) { clickSure(); }
    void clickCancel(engine::Ref*, unsigned) { clickCancel(); }

    engine::Node* _gainNum = nullptr;
    ui::PanelBinding _members;
};
