#pragma once
// The bond details of a line-up (layout "LieutenantGeneralsInfo"): every
// hero bond of the main heroes, active or not, one `LieutenantGeneralsInfoCell`
// a row in a vertical list; a held row shows the pressed hero's name. Opened
// as a child of the assistant generals, it takes every touch until its close
// button (tag 1). Main thread.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "RelationData.h"
#include "engine/ui/TableView.h"

class LieutenantGeneralsInfo : public CCBIPanel,
                               public engine::TableViewDataSource,
                               public engine::TableViewDelegate {
    ZOV_PANEL(LieutenantGeneralsInfo, CCBIPanel)

  public:
    static constexpr float kRowWidth = 519.0f;
    static constexpr float kRowHeight = 142.0f;
    static constexpr int kCellTag = 100;

    LieutenantGeneralsInfo();
    ~LieutenantGeneralsInfo() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Makes the list once over "tableLayer".
    void onCreate() override;
    void refreshView() override {}

    // The own selected line-up with every owned card as the others.
    void initData();
    // Another player's line-up: its assistants are the others.
    void initData(const std::vector<card::CardBaseInfo>& mains,
                  const std::vector<card::CardBaseInfo>& assists);
    // By tag: 1 closes the details.
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

    const std::vector<RelationDetailInfo>& getDetails() const { return _details; }
    engine::TableView* getTableView() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void reload();

    engine::Node* _tableLayer = nullptr;
    ui::PanelBinding _members;

    engine::TableView* _table = nullptr;  // retained
    std::vector<RelationDetailInfo> _details;
};
