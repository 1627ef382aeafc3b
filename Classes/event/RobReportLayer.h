#pragma once
// The rob reports ("AnDuReport"): a row (`RobReportCell`) per report the rob
// state holds, as the server sent them. A new list is built for every press
// of the reports button; opening it changes no read state, closing it marks
// every report read and refreshes the main panel's unread count.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

class RobReportLayer : public CCBIPanel,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
    ZOV_PANEL(RobReportLayer, CCBIPanel)

  public:
    static constexpr int kCellTag = 1;
    static constexpr float kRowWidth = 600.0f;
    static constexpr float kRowHeight = 184.0f;

    RobReportLayer();
    ~RobReportLayer() override;
    // The table over "bkgNode".
    void onCreate() override;
    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return true; }

    void updateLayer();
    void clickClose(engine::Ref* sender, unsigned event);

    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    engine::TableView* getTable() const { return _table; }

  private:
    engine::Node* _bkgNode = nullptr;     // retained
    engine::TableView* _table = nullptr;  // retained
    ui::PanelBinding _members;
};
