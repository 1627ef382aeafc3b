#pragma once
// The star-bonus tab of another player's profile (layout "ViewJiangXing"):
// the viewed player's lit general stars and one row (`CardStarPropAddCell`,
// viewed-player mode) per attribute they raise, from the record the
// handbook store kept last. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

class ViewCardStarPropAdd : public CCBIPanel,
                            public engine::TableViewDataSource,
                            public engine::TableViewDelegate {
    ZOV_PANEL(ViewCardStarPropAdd, CCBIPanel)

  public:
    static constexpr float kRowWidth = 589.0f;
    static constexpr float kRowHeight = 100.0f;
    static constexpr int kCellTag = 998;

    ViewCardStarPropAdd();
    ~ViewCardStarPropAdd() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // The count and the rows.
    void updateBaseInfo();
    void refreshTableView();
    void buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {}

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    engine::TableView* getTableView() const { return _tableView; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _num = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _tableView = nullptr;  // retained once made
};
