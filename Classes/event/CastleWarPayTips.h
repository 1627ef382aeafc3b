/*
 * Holds the item and price of one pending purchase between the caller that sets them and the
 * button handler that uses them.
 */
#pragma once

#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

// The diamond purchase prompt ("Castle_War_PayQueRen"): the price; too few
// diamonds bring up the not-enough-diamonds popup instead of the request.
class CastleWarPayTips : public CCBIPanel {
    ZOV_PANEL(CastleWarPayTips, CCBIPanel)

  public:
    // Sent as the request's buy_type.
    static constexpr uint32_t kPayDiamonds = 1;
    // Draw order of the hint among the children of the prompt's parent.
    static constexpr int kHintZOrder = 10;

    CastleWarPayTips();
    virtual int getItemId() const { return _itemId; }
    virtual void setItemId(int id) { _itemId = id; }
    virtual int getPrice() const { return _price; }
    virtual void setPrice(int price) { _price = price; }
    void updateBaseInfo();
    void clickSure(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    // Sent as the request's id, converted to unsigned, so it should not be negative.
    int _itemId = 0;
    // In diamonds; shown by updateBaseInfo and compared in clickSure.
    int _price = 0;
    // Bound from the layout under the name costNum.
    engine::Node* _costNum = nullptr;
    ui::PanelBinding _members;
};
