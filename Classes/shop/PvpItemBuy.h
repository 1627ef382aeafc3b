#pragma once
// The buy confirmation of one goods entry (layout "ShopBuy"): the item with
// its icon, name in its quality's colours, attributes or description, price
// and currency, and the links to the hero of a fragment or the treasure
// details. Its sure button checks the balance of the goods' currency: enough
// (the price not above the balance) sends the buy, short opens that
// currency's shortage popup or toast; the popup closes either way.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class SingleItemIcon;

namespace engine {
class Sprite;
}

class PvpItemBuy : public CCBIPanel {
    ZOV_PANEL(PvpItemBuy, CCBIPanel)

  public:
    static constexpr int kLines = 6;
    static constexpr int kShortageZOrder = 2000;
    static constexpr int kMedalShortageZOrder = 20000;

    PvpItemBuy();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    virtual uint32_t getShopId() const { return _shopId; }
    virtual void setShopId(uint32_t id) { _shopId = id; }
    virtual uint64_t getItemId() const { return _itemId; }
    virtual void setItemId(uint64_t id) { _itemId = id; }
    void updatePanelBaseInfo();
    // The attribute name of an index of the equipment's attribute map.
    static std::string getPropNameByIndex(int index);

    void clickSure();
    void clickClose() { removeFromParent(); }
    void buttonCallback();
    void clickSure(engine::Ref* /*sender*/, unsigned /*event*/) { clickSure(); }
    void clickClose(engine::Ref* /*sender*/, unsigned /*event*/) { clickClose(); }
    void buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) { buttonCallback(); }

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void updateEquipInfo(unsigned itemId);
    void updateOtherItemInfo(const std::string& description);
    // Adds a shortage popup to this popup's parent.
    void showShortage(const std::string& className, int zOrder, bool centred);

    uint32_t _shopId = 0;
    uint64_t _itemId = 0;
    engine::Node* _itemName = nullptr;
    engine::Node* _otherDesc = nullptr;
    engine::Node* _price = nullptr;
    engine::Node* _lookHero = nullptr;
    engine::Node* _lookTre = nullptr;
    engine::Node* _names[kLines] = {};
    engine::Node* _nums[kLines] = {};
    engine::Node* _adjustIconLayer = nullptr;
    engine::Node* _otherLayer = nullptr;
    engine::Node* _equipLayer = nullptr;
    engine::Sprite* _costItem = nullptr;
    engine::Node* _lookBtn = nullptr;
    SingleItemIcon* _icon = nullptr;  // the item icon, a child of the icon layer's parent
    ui::PanelBinding _members;        // the layout members above (retained), by name
};
