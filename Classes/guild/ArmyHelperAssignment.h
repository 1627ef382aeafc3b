#pragma once
// The four dispatch slots of the guild mercenary panel: a plain node that
// feeds one table of ArmyHelperAssignmentcell rows, the table placed on the
// dispatch page it was made for (not under this node).
#include "engine/nodes/Node.h"
#include "engine/ui/TableView.h"

namespace engine {
class Layer;
}

class ArmyHelperAssignment : public engine::Node,
                             public engine::TableViewDataSource,
                             public engine::TableViewDelegate {
  public:
    static constexpr int kCellTag = 900;  // a row's ArmyHelperAssignmentcell in its table cell
    static constexpr unsigned kSlotCount = 4;

    // A new, autoreleased list whose table goes on the page; null without a page.
    static ArmyHelperAssignment* createArmyAssignment(engine::Layer* page);
    ~ArmyHelperAssignment() override;

    void tableViewReloadData();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    engine::TableView* getTableView() const { return _tableView; }

  private:
    ArmyHelperAssignment() = default;

    engine::TableView* _tableView = nullptr;  // retained, a child of the page
};
