#pragma once
// The guild mercenaries for hire before a Dav Ozedi battle (layout
// "Guild_Helper_hire"): one ArmyMercenarycell row (type 2) per mercenary,
// highest fight first; a row's hire button, shown for another member's
// mercenary under the hire limit, opens the confirmation. While it is the open
// panel of its class it redraws on a new list; a successful hire closes it.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

namespace engine {
class Layer;
}

class ArmyHelperHire : public CCBIPanel,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
    ZOV_PANEL(ArmyHelperHire, CCBIPanel)

  public:
    static constexpr int kCellTag = 900;  // a row's ArmyMercenarycell in its table cell

    ArmyHelperHire();
    ~ArmyHelperHire() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void refreshView() override { updataBaseInfo(); }
    // Sorts the mercenaries and reloads the table, creating it on first use.
    virtual void updataBaseInfo();
    void clickClose(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    engine::TableView* getTableView() const { return _tableView; }

  private:
    engine::TableView* _tableView = nullptr;  // retained, a child of adjust
    engine::Layer* _adjust = nullptr;
    ui::PanelBinding _members;
    std::vector<Zov::Connection> _connections;
};
