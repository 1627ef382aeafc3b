#pragma once
// What a hero rebirth gave back (layout "HuishouChongshengGet"): a grid of the
// returned items, each id with the count at the same position (a count
// missing reads 0, one beyond the ids is ignored). A tap on a cell opens the
// item's information popup; its button closes it. Takes every touch while
// shown. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "PanelBinding.h"
#include "RecoverReturns.h"

namespace newmassive {
class ResRebirth;
}

class RebornGetPanel : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(RebornGetPanel, CCBIPanel)

  public:
    static constexpr unsigned kCellsPerLine = 4;
    static constexpr float kCellWidth = 120.0f;
    static constexpr float kCellHeight = 126.0f;

    RebornGetPanel();
    ~RebornGetPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;

    virtual void updateData(const newmassive::ResRebirth& message);
    void refreshGridView();
    void buttonCallback(int tag);

    // --- the grid ---
    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;
    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    void gridCellTouchHighlight(CCGridView* grid, CCGridViewCell* cell, engine::Touch* touch) override;
    void gridCellTouchUnHighlight(CCGridView* grid, CCGridViewCell* cell, engine::Touch* touch) override;

    const std::vector<EquipItem>& getItems() const { return _items; }
    CCGridView* getGridView() const { return _gridView; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Node* _adjustLayer = nullptr;
    CCGridView* _gridView = nullptr;  // retained once made
    std::vector<EquipItem> _items;
    item::ReturnsTouch _touch;
    ui::PanelBinding _members;
};
