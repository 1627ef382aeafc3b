#pragma once
// Building siege vehicles, three popups that are children of the shop panel:
// the build popup `CastleWarTownShopCreate` ("Castle_War_town_shop_create":
// the vehicle, the wood it needs and the wood the player has, and the build
// request), the tip that a vehicle was built `CastleWarCarCreatedTips`
// ("Castle_War_town_shop_start": the vehicle and the time to the next vehicle
// refresh) and the build reward `CastleWarTownShopOrder`
// ("Castle_War_town_shop_order": the item that building earns).
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}
class HeroHeader;

class CastleWarTownShopCreate : public CCBIPanel {
    ZOV_PANEL(CastleWarTownShopCreate, CCBIPanel)

  public:
    CastleWarTownShopCreate();
    // The vehicle's grid index; its `Castle_War_car` row is index + 1.
    virtual int getIndex() const { return _index; }
    virtual void setIndex(int index) { _index = index; }
    void updateBaseInfo();
    // Sends the build request (the server checks the wood) and closes.
    void clickSure(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _index = 0;
    engine::Sprite* _icon = nullptr;
    engine::Node* _itemName = nullptr;
    engine::Node* _itemDesc = nullptr;
    engine::Sprite* _moneyIcon1 = nullptr;
    engine::Sprite* _moneyIcon2 = nullptr;
    engine::Node* _moneyNum1 = nullptr;
    engine::Node* _moneyNum2 = nullptr;
    ui::PanelBinding _members;
};

class CastleWarCarCreatedTips : public CCBIPanel {
    ZOV_PANEL(CastleWarCarCreatedTips, CCBIPanel)

  public:
    CastleWarCarCreatedTips();
    virtual int getItemId() const { return _itemId; }
    virtual void setItemId(int id) { _itemId = id; }
    // The vehicle's name and picture and "%02d分%02d秒" to the next vehicle
    // refresh, set once.
    virtual void updateBaseInfo();
    // Opens the build reward in the open shop, and closes.
    void clickSure(engine::Ref* sender, unsigned event);
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _itemId = 0;  // the vehicle's Castle_War_car row
    engine::Sprite* _icon = nullptr;
    engine::Node* _carName = nullptr;
    engine::Node* _restTime = nullptr;
    ui::PanelBinding _members;
};

class CastleWarTownShopOrder : public CCBIPanel {
    ZOV_PANEL(CastleWarTownShopOrder, CCBIPanel)

  public:
    CastleWarTownShopOrder();
    ~CastleWarTownShopOrder() override;
    // The vehicle's `Castle_War_car` row (not an index).
    virtual int getIndex() const { return _index; }
    virtual void setIndex(int index) { _index = index; }
    // The build reward's item and count in the large head.
    void updateBaseInfo();
    void clickSure(engine::Ref* sender, unsigned event);
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    HeroHeader* getHead() const { return _head; }

  private:
    int _index = 0;
    HeroHeader* _head = nullptr;  // retained
    engine::Sprite* _icon = nullptr;
    ui::PanelBinding _members;
};
