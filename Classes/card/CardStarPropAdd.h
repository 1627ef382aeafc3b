/*
 * Declares a panel that is both data source and delegate of its own table, so the table's
 * callbacks land on the object that owns it. Layout nodes arrive by name through the member
 * binding, and onEnter then fills them, so the nodes must be assigned before the panel enters the
 * scene.
 */
#pragma once
// The general stars' bonus summary ("Tujianjiacheng") of the own stars, read
// from `HandBookManager`. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

class CardStarPropAdd : public CCBIPanel,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
    ZOV_PANEL(CardStarPropAdd, CCBIPanel)

  public:
    static constexpr float kRowWidth = 589.0f;
    static constexpr float kRowHeight = 100.0f;

    CardStarPropAdd();
    ~CardStarPropAdd() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Drawn from the own stars on entering.
    void onEnter() override;
    // Can be called again to refresh: it rewrites the number and reloads the existing table.
    void updateBaseInfo();
    void clickBack(engine::Ref* sender = nullptr, unsigned event = 0);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    // Empty on purpose of the delegate interface: touching a row does nothing.
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    engine::TableView* getTableView() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _num = nullptr;
    ui::PanelBinding _members;
    // Null until updateBaseInfo first succeeds in building it, so callers of getTableView must
    // check; released in the destructor.
    engine::TableView* _table = nullptr;  // retained
};
