#pragma once
// One goods cell of the guild shop (layout "Guild_ShopCell"): the item's head
// (its count only above 1), the goods name in the item quality's colours, and
// the price with the medal picture, or while the guild's level is below the
// goods' unlock level the level that unlocks it. It draws its goods row each
// time it enters the screen, and at once when handed a row while on it.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;
namespace engine {
class LabelTTF;
class LayerColor;
class Sprite;
}  // namespace engine

class ArmyShopCellUI : public CCBIPanel {
    ZOV_PANEL(ArmyShopCellUI, CCBIPanel)

  public:
    ArmyShopCellUI();
    ~ArmyShopCellUI() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // A row leaves its touches to the list's table, which taps, drags and
    // highlights it (the buttons on it still take their own).
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    void onEnter() override;
    void refreshView() override;
    void setUIData();

    virtual int getCellIndex() const { return _cellIndex; }
    virtual void setCellIndex(int index);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    HeroHeader* getHead() const { return _head; }

  private:
    engine::LayerColor* _icon = nullptr;
    engine::LabelTTF* _itemName = nullptr;
    engine::LabelTTF* _moneyNum = nullptr;
    engine::LabelTTF* _lockTip = nullptr;
    engine::Sprite* _moneyIcon = nullptr;
    ui::PanelBinding _members;
    HeroHeader* _head = nullptr;  // a child of the icon's parent, retained
    int _cellIndex = 0;
};
