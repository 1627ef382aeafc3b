#pragma once
// The guild shop (layout "Guild_Shop"): the guild's level, the player's guild
// medals (item 8) and a grid of three columns, one ArmyShopCellUI per row of
// Guild_shop (cell i shows goods row i + 1). Touching a cell opens the
// purchase confirmation over the shop. While on screen it redraws on a new
// guild record and after a purchase answer.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class LabelTTF;
class Layer;
}  // namespace engine

class ArmyShopUi : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(ArmyShopUi, CCBIPanel)

  public:
    // The tag of a grid cell's ArmyShopCellUI.
    static constexpr int kCellTag = 1000;
    static constexpr int kColumns = 3;
    static constexpr int kVerifyZOrder = 11;
    static constexpr int kCloseTag = -1;

    ArmyShopUi();
    ~ArmyShopUi() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // The grid, then the header.
    void refreshView() override;
    void refreshTableView();
    void setUIData();
    // Close (tag -1) pops the panel stack; other tags do nothing.
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    using CCGridViewDelegate::gridCellTouched;

    CCGridView* getGrid() const { return _grid; }

  private:
    engine::LabelTTF* _armyLevel = nullptr;
    engine::LabelTTF* _junxiang = nullptr;
    CCGridView* _grid = nullptr;  // retained
    engine::Layer* _adjustLayer = nullptr;
    ui::PanelBinding _members;
    std::vector<Zov::Connection> _connections;
};
