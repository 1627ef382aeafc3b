#pragma once
// The castle-war shop of the town's armaments tab ("Castle_War_town_shop"):
// a three-column grid of the siege vehicles (`Castle_War_car`, built with
// wood) ahead of the buffs (`Castle_War_buff`, bought with the war's
// resource or with diamonds), the build rewards of vehicles 1 to 3 and the
// player's wood and resource above. A vehicle opens the build popup, a buff
// the buy popup `CastleWarTownShopBuy`, whose diamond button asks through
// `CastleWarPayTips`. The popups are children of the shop, one of each kind.
// The goods cell stays beside the grid, the only one that makes it.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

namespace castlewar {

// The diamond price of a buff row: base + grow × the diamond purchases made,
// summed in 64 bits and held within int.
int buffDiamondPrice(unsigned int buffRow);
// The buff's effect text: its description and trunc(value × ratio), the
// product in single precision as the server's ratio is a float (10 × 0.7
// is 7, where the widened ratio gives 6.99...), held within int.
std::string buffEffectText(const std::string& desc, uint32_t value, float ratio);
// A popup of the registry's class centred in `parent` at z 10 (anchor 0.5,
// 0.5 honoured): the open one is taken, else one is made; null when none can
// be built.
Panel* openChildPopup(const char* className, engine::Node* parent);

}  // namespace castlewar

class CastleWarTownShop : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(CastleWarTownShop, CCBIPanel)

  public:
    static constexpr int kCellTag = 998;
    static constexpr int kPopupZOrder = 10;
    static constexpr int kGridZOrder = 10;
    static constexpr int kColumns = 3;

    CastleWarTownShop();
    ~CastleWarTownShop() override;

    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    void gridCellTouchHighlight(CCGridView*, CCGridViewCell*, engine::Touch*) override {}
    void gridCellTouchUnHighlight(CCGridView*, CCGridViewCell*, engine::Touch*) override {}
    void gridOffset(const engine::Vec2&) override {}

    // The header and the grid, from the tables and the war store.
    void updateBaseInfo();
    void refreshGridView();
    // Touching the goods of a grid index: the build or the buy popup.
    void touchIndex(int index);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    CCGridView* getGridView() const { return _grid; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    CCGridView* _grid = nullptr;  // retained
    engine::Sprite* _moneyIcon[3] = {};
    engine::Node* _price[3] = {};
    engine::Node* _woodNum = nullptr;
    engine::Node* _goodsNum = nullptr;
    engine::Node* _adjustLayer = nullptr;
    ui::PanelBinding _members;
};

// One goods cell of the shop grid: vehicles first, then buffs.
class CastleWarTownShopCell : public CCBIPanel {
    ZOV_PANEL(CastleWarTownShopCell, CCBIPanel)

  public:
    CastleWarTownShopCell();
    virtual int getIndex() const { return _index; }
    virtual void setIndex(int index) { _index = index; }
    void updateBaseInfo();
    // The grid takes the touches.
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _index = 0;
    engine::Sprite* _icon = nullptr;
    engine::Node* _itemName = nullptr;
    engine::Node* _price = nullptr;
    engine::Sprite* _moneyIcon = nullptr;
    ui::PanelBinding _members;
};
