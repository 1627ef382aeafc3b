#pragma once
// One goods cell of the multi-shop grid and the recruit panel's hero-soul tab
// (layout "ShopCell"): the item head, name in its quality's colours, price
// and currency, the sold mark, and for the reward shops the requirement
// line, green when met and red when not. It claims no touches: the grid does.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}
class HeroHeader;

class NewPvpShopCell : public CCBIPanel {
    ZOV_PANEL(NewPvpShopCell, CCBIPanel)

  public:
    NewPvpShopCell();
    ~NewPvpShopCell() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    virtual uint64_t getThisId() const { return _thisId; }
    virtual void setThisId(uint64_t id) { _thisId = id; }
    // Draws the goods of thisId from the shop store.
    void updateBaseInfo();
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    HeroHeader* getHead() const { return _head; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    uint64_t _thisId = 0;
    HeroHeader* _head = nullptr;  // retained, made on first draw
    engine::Node* _icon = nullptr;
    engine::Node* _itemName = nullptr;
    engine::Node* _moneyNum = nullptr;
    engine::Node* _passnum = nullptr;
    engine::Node* _rankNum = nullptr;
    engine::Node* _writings[6] = {};  // red 1, 2; jjc 1, 2; zhulu 1, 2
    engine::Node* _zhuluNeedRank = nullptr;
    engine::Sprite* _moneyIcon = nullptr;
    engine::Node* _hasSold = nullptr;
    engine::Node* _treasureImg = nullptr;
    engine::Node* _jjcnode = nullptr;
    engine::Node* _rednode = nullptr;
    engine::Node* _zhuluNode = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name
};
