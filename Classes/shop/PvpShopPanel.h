#pragma once
// The older arena shop (layout "PvpShop"): a list of goods rows with the next
// refresh time, the arena medal count, a refresh button and a close button
// back to the arena home panel. It asks for the shop without naming a shop
// type each time it is shown and redraws on every shop reply while on
// screen; a buy refused for want of currency offers the arena's hint.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class PvpShopPanel : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(PvpShopPanel, CCBIPanel)

  public:
    static constexpr int kRowTag = 900;

    PvpShopPanel();
    ~PvpShopPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    virtual void updateBaseInfo();
    virtual void refreshTableView();

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    // Touching the goods of this instance id (the list's touch, by its row).
    void touchGoods(uint64_t itemId);

    void clickRefresh(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);

    engine::TableView* getTableView() const { return _tableView; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _freshTime = nullptr;       // retained
    engine::Node* _num1 = nullptr;            // retained
    engine::Node* _adjustLayer = nullptr;     // retained
    engine::TableView* _tableView = nullptr;  // retained, made on first use
    ui::PanelBinding _members;
    Zov::Connection _replies;
    Zov::Connection _moneyShort;
};
