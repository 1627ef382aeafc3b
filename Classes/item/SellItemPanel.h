#pragma once
// Selling some of a bag stack (layout "BagSell"): the item, the unit price
// and its currency, the count held, the count to sell (the bag store's
// `sellNum`, 1 on every entry, within 1 and the stack's `num`) and the total;
// a worn treasure is refused with error 10203. Main thread.
#include <cstdint>
#include <string>

#include "ItemCountPopup.h"

class SellItemPanel : public ItemCountPopup {
    ZOV_PANEL(SellItemPanel, ItemCountPopup)

  public:
    static constexpr int kWornTreasureError = 10203;
    static constexpr uint32_t kTotalShownMax = 2100000000u;

    SellItemPanel();
    ~SellItemPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void refreshView() override;

    void updateBaseInfo();
    void updateSellInfo();
    void updateEquipInfo();
    void updateOtherItemInfo();
    void clickSure() override;

    // An attribute value as the sell panel shows it: types 0-2 whole, the
    // others "%.2f%%", both of the value cut to tenths.
    static std::string attributeText(PROPERTY_TYPE type, float value);

    engine::Node* getMember(const std::string& name) const;

  protected:
    int count() const override;
    void setCount(int count) override;
    void showCounts() override { updateSellInfo(); }

  private:
    engine::Node* _sellPrice = nullptr;
    engine::Node* _sellNum = nullptr;
    engine::Node* _gainNum = nullptr;
    engine::Node* _otherDesc = nullptr;
    engine::Node* _sellPicSp = nullptr;
    engine::Node* _allSellPicSp = nullptr;
    ui::PanelBinding _members;
};
