#pragma once
// The general stars: the page of the handbook's second tab (layout
// "TujianJX") with its row of bonus categories (`CardStarBtn`) over one of
// two lists, the hero overview (`CardStarAdjust` of `CardStarCell`) or one
// category's stars (`CardStarAdjustSmall` of `CardStarSamllCell`). It reads
// `HandBookManager` and redraws on its star pushes while on screen. While the
// lighting panel is open the lists keep their order; they re-sort when it
// closes. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class CardStarAdjust;
class CardStarAdjustSmall;

class CardStarPage : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(CardStarPage, CCBIPanel)

  public:
    static constexpr float kButtonSide = 83.0f;
    static constexpr int kRowZOrder = 10;
    static constexpr int kBonusZOrder = 100000;

    CardStarPage();
    ~CardStarPage() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // Clears the new marks when any own record carries one.
    void onExit() override;
    void refreshView() override;

    virtual void updateBaseInfo();
    void clickAll(engine::Ref* sender = nullptr, unsigned event = 0);
    void clickBack(engine::Ref* sender = nullptr, unsigned event = 0);
    void clickAccount(engine::Ref* sender = nullptr, unsigned event = 0);
    // A touch of category button i.
    void categoryTouched(int index);
    // The lighting panel for a hero, opened or reused.
    static void openTips(int heroId);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _table; }
    CardStarAdjust* getOverview() const { return _overview; }
    CardStarAdjustSmall* getCategoryList() const { return _category; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _btnLayer = nullptr;
    engine::Node* _adjustLayer = nullptr;
    engine::Node* _allBtn = nullptr;
    ui::PanelBinding _members;
    engine::TableView* _table = nullptr;       // retained
    CardStarAdjust* _overview = nullptr;       // retained
    CardStarAdjustSmall* _category = nullptr;  // retained
    Zov::Connection _stars;
};
