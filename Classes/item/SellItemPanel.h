#pragma once
// Selling some of a bag stack (layout "BagSell"): the item, the unit price
// and its currency, the count held, the count to sell (the bag store's
// `sellNum`, 1 on every entry, within 1 and the stack's `num`) and the total;
// a worn treasure is refused with error 10203. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "ItemDrawing.h"
#include "PanelBinding.h"

class SellItemPanel : public CCBIPanel {
    ZOV_PANEL(SellItemPanel, CCBIPanel)

  public:
    static constexpr int kWornTreasureError = 10203;
    static constexpr uint32_t kTotalShownMax = 2100000000u;
    static constexpr int kIconTag = 555;

    SellItemPanel();
    ~SellItemPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;

    virtual uint64_t getItemId() const { return _itemId; }
    virtual void setItemId(uint64_t id) { _itemId = id; }

    void updateBaseInfo();
    void updateSellInfo();
    void updateEquipInfo();
    void updateOtherItemInfo();
    void clickClose();
    void clickPlus();
    void clickAdd();
    void clickMax();
    void clickSure();

    // An attribute value as the sell panel shows it: types 0-2 whole, the
    // others "%.2f%%", both of the value cut to tenths.
    static std::string attributeText(PROPERTY_TYPE type, float value);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void button(void (SellItemPanel::*action)()) { (this->*action)(); }
    void clickClose(engine::Ref*, unsigned) { button(&SellItemPanel::clickClose); }
    void clickPlus(engine::Ref*, unsigned) { button(&SellItemPanel::clickPlus); }
    void clickAdd(engine::Ref*, unsigned) { button(&SellItemPanel::clickAdd); }
    void clickMax(engine::Ref*, unsigned) { button(&SellItemPanel::clickMax); }
    void clickSure(engine::Ref*, unsigned) { button(&SellItemPanel::clickSure); }

    uint64_t _itemId = 0;
    engine::Node* _itemName = nullptr;
    engine::Node* _sellPrice = nullptr;
    engine::Node* _sellNum = nullptr;
    engine::Node* _hasNum = nullptr;
    engine::Node* _gainNum = nullptr;
    engine::Node* _addBtn = nullptr;
    engine::Node* _plusBtn = nullptr;
    engine::Node* _name[item::kAttributePairs] = {};
    engine::Node* _num[item::kAttributePairs] = {};
    engine::Node* _equipLayer = nullptr;
    engine::Node* _otherLayer = nullptr;
    engine::Node* _otherDesc = nullptr;
    engine::Node* _qualityFrame = nullptr;
    engine::Node* _adjustIconLayer = nullptr;
    engine::Node* _sellPicSp = nullptr;
    engine::Node* _allSellPicSp = nullptr;
    ui::PanelBinding _members;
};
