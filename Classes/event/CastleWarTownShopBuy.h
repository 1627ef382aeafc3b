#pragma once

#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}  // namespace engine

// The buy popup of one buff: its resource price, its diamond price and what
// the player has; the button tags choose the payment (1 resource, 2 diamonds).
class CastleWarTownShopBuy : public CCBIPanel {
    ZOV_PANEL(CastleWarTownShopBuy, CCBIPanel)

  public:
    static constexpr int kResourceTag = 1;
    static constexpr int kDiamondTag = 2;
    static constexpr uint32_t kPayResource = 2;

    CastleWarTownShopBuy();
    virtual int getIndex() const { return _index; }
    virtual void setIndex(int index) { _index = index; }
    void updateBaseInfo();
    void clickBuy(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);
    // The buy button of that tag.
    void pressBuy(int tag);
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _index = 0;
    engine::Node* _itemName = nullptr;
    engine::Node* _itemDesc = nullptr;
    engine::Sprite* _icon = nullptr;
    engine::Node* _ownNum = nullptr;
    engine::Sprite* _moneyIcon1 = nullptr;
    engine::Sprite* _moneyIcon2 = nullptr;
    engine::Sprite* _moneyIcon3 = nullptr;
    engine::Sprite* _moneyIcon4 = nullptr;
    engine::Node* _price1 = nullptr;
    engine::Node* _price2 = nullptr;
    engine::Node* _price3 = nullptr;
    engine::Node* _price4 = nullptr;
    ui::PanelBinding _members;
};
