#pragma once
// The choice of a hero to dispatch (layout "Guild_Helper_Choose"): one
// ArmyMercenarycell row (type 0) per hero the server allows to dispatch,
// highest level first, then highest fight; a row's dispatch button opens the
// confirmation. It opens with the last candidates stored and reloads while on
// screen when new ones arrive.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class Layer;
}

class ArmyHelperChoose : public CCBIPanel,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate {
    ZOV_PANEL(ArmyHelperChoose, CCBIPanel)

  public:
    static constexpr int kCellTag = 900;  // a row's ArmyMercenarycell in its table cell

    ArmyHelperChoose();
    ~ArmyHelperChoose() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void refreshView() override { refreshTableView(); }
    // Reloads the table of candidates, creating it on first use.
    virtual void refreshTableView();
    void clickClose(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    engine::TableView* getTableView() const { return _tableView; }

  private:
    engine::Layer* _adjust = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _tableView = nullptr;  // retained, a child of adjust
    std::vector<Zov::Connection> _connections;
};
