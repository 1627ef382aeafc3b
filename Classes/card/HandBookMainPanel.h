#pragma once
// The hero handbook's main panel ("TujianMain"): its row of tabs
// (`HandBookBtn`) hosting the handbook page and the general-star page. The
// selected tab lives in `HandBookManager`, so a reopened handbook shows the
// last one. While on screen it follows the manager's progress and red points.
// Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class CardStarPage;
class HandBookPage;

class HandBookMainPanel : public CCBIPanel,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
    ZOV_PANEL(HandBookMainPanel, CCBIPanel)

  public:
    static constexpr float kTabSide = 116.0f;
    static constexpr int kCellTag = 998;
    static constexpr int kStarTab = 1;

    HandBookMainPanel();
    ~HandBookMainPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override { updateBaseInfo(); }

    void updateBaseInfo();
    virtual void refreshTableView();
    // The page of the selected tab shown, the other hidden.
    void updateHandBookInfo();
    // A touch of tab t (the locked general stars, the same tab: nothing).
    void tabTouched(int t);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _table; }
    HandBookPage* getHandBookPage() const { return _page; }
    CardStarPage* getCardStarPage() const { return _starPage; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _btnLayer = nullptr;
    engine::Node* _adjustLayer = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;  // retained
    HandBookPage* _page = nullptr;        // retained
    CardStarPage* _starPage = nullptr;    // retained
    Zov::Connection _progress;
    Zov::Connection _redPoints;
};
