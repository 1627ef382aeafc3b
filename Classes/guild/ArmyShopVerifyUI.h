#pragma once
// The guild shop's purchase confirmation (layout "Guild_ShopBuy"), a child of
// the shop: the goods' item with its icon, name in its quality's colours, a
// treasure's attributes or any other item's description, the price in guild
// medals, and the details of a hero fragment or a treasure. Buying checks the
// guild level and the medals, then sends; the popup goes on each of its
// three buttons. It takes every touch while on screen.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class SingleItemIcon;
namespace engine {
class ControlButton;
class LabelTTF;
class Layer;
class LayerColor;
class Sprite;
}  // namespace engine

class ArmyShopVerifyUI : public CCBIPanel {
    ZOV_PANEL(ArmyShopVerifyUI, CCBIPanel)

  public:
    static constexpr int kSlots = 6;
    static constexpr int kCardInfoZOrder = 105;

    ArmyShopVerifyUI();
    ~ArmyShopVerifyUI() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    // The event lock taking every touch, the details button above its captions.
    void refreshView() override;

    virtual unsigned getShopId() const { return _shopId; }
    virtual void setShopId(unsigned int id) { _shopId = id; }
    virtual uint64_t getItemId() const { return _itemId; }
    virtual void setItemId(unsigned long long id) { _itemId = id; }

    // Fills the popup for the goods row set with setShopId.
    void updatePanelBaseInfo();
    void updateEquipInfo();
    void updateOtherItemInfo();

    // An attribute's text: a tenth shown only when there is one, "%" after
    // the percentages (keys 3 to 6).
    static std::string attributeText(int key, float value);

    void clickCancel(engine::Ref* sender, unsigned event);
    void clickSure(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);
    // The details: a hero fragment's hero, or a treasure's details page.
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    SingleItemIcon* getIcon() const { return _icon; }

  private:
    unsigned itemIdOfGoods() const;

    engine::LabelTTF* _itemName = nullptr;
    engine::LayerColor* _adjustIconLayer = nullptr;
    engine::Layer* _otherLayer = nullptr;
    engine::LabelTTF* _otherDesc = nullptr;
    engine::Layer* _equipLayer = nullptr;
    engine::LabelTTF* _names[kSlots] = {};
    engine::LabelTTF* _nums[kSlots] = {};
    engine::LabelTTF* _price = nullptr;
    uint32_t _shopId = 0;
    uint64_t _itemId = 0;
    engine::Sprite* _costItem = nullptr;
    engine::LabelTTF* _lookHero = nullptr;
    engine::ControlButton* _lookBtn = nullptr;
    engine::LabelTTF* _lookTre = nullptr;
    ui::PanelBinding _members;
    SingleItemIcon* _icon = nullptr;  // a child of the icon layer's parent, retained
};
