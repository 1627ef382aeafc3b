#pragma once
// The zone screen: the current zone on top and every zone of the login
// cache's map in a two-column grid below, newest (highest id) first. A choice
// is stored in the session flags and resets the connection, so the next
// login goes to that zone; nothing is sent to a server here.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"
#include "userLogoManager.h"

namespace engine {
class ControlButton;
}
class choosezonecell;

class SelectZoneLayer : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(SelectZoneLayer, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    SelectZoneLayer();
    static constexpr int kCloseTag = 1;
    static constexpr int kZoneCellTag = 11;
    static constexpr int kGridZ = 100;

    void initallitems();
    // Chooses the zone at the chosen index (nothing past the last zone).
    void closeLayer();
    void onBtnClick(engine::Ref* sender, unsigned event);
    void clickDefaultBtn(engine::Ref* sender, unsigned event);

    int getChosenIndex() const { return _chosenIndex; }
    CCGridView* getGrid() const { return _grid; }
    engine::ControlButton* getDefaultBtn() const { return m_pDefaultBtn; }
    // The current-zone cells added on entering (normally one).
    const std::vector<choosezonecell*>& getCurrentCells() const { return _currentCells; }

    // --- grid ------------------------------------------------------------------
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    using CCGridViewDelegate::gridCellTouched;

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // The zones of the login cache, highest id first (a fresh copy each call).
    static std::vector<ZoneData> zonesInGridOrder();

  private:
    engine::ControlButton* m_pDefaultBtn = nullptr;  // retained
    ui::PanelBinding _members;                       // the layout members above, by name
    CCGridView* _grid = nullptr;                     // a child
    std::vector<choosezonecell*> _currentCells;      // children
    int _chosenIndex = 0;
};
