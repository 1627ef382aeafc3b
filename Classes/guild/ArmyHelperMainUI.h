#pragma once
// The guild mercenary panel (layout "Guild_Helper_Main"): three tabs, the
// dispatch page with the four slots of the player's dispatched heroes
// (ArmyHelperAssignment), the guild's mercenary list, highest fight first, and
// the rules page of the layout. It opens on the dispatch tab and redraws while
// on screen when the dispatched heroes or the mercenary list change.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CoverBtn.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class ArmyHelperAssignment;

namespace engine {
class Layer;
class LayerColor;
}  // namespace engine

class ArmyHelperMainUI : public CCBIPanel,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate,
                         public CoverBtnDelegate {
    ZOV_PANEL(ArmyHelperMainUI, CCBIPanel)

  public:
    static constexpr int kTabCount = 3;
    static constexpr int kCellTag = 900;  // a row's ArmyMercenarycell in its table cell
    // tabState: 0 before the first tab click.
    static constexpr int kDispatchTab = 1;
    static constexpr int kMercenaryTab = 2;
    static constexpr int kRulesTab = 3;

    ArmyHelperMainUI();
    ~ArmyHelperMainUI() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Makes the three tab buttons in place of "adjust1" to "adjust3", once.
    void initCoverBtns();
    // Opens the dispatch tab.
    void refreshView() override;
    // Tab n (0 dispatch, 1 mercenary list, 2 rules) pressed, no click sound.
    void click(int n) override;
    // Sorts the mercenary list, reloads its table and shows the pages by tab.
    virtual void updateBaseInfo();
    void updateAssignment();
    void updateRegulation();
    void updatemercenary();
    void clickCloseButton(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    int getTabState() const { return _tabState; }
    CoverBtn* getTabButton(int i) const { return i >= 0 && i < kTabCount ? _tabButtons[i] : nullptr; }
    engine::TableView* getMercenaryTableView() const { return _mercenaryTableView; }
    ArmyHelperAssignment* getSlotList() const { return _slotList; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    CoverBtn* _tabButtons[kTabCount] = {nullptr, nullptr, nullptr};  // retained
    engine::LayerColor* _adjust[kTabCount] = {nullptr, nullptr, nullptr};
    engine::Layer* _assignment = nullptr;
    engine::Layer* _regulation = nullptr;
    engine::Layer* _mercenary = nullptr;
    ui::PanelBinding _members;

    int _tabState = 0;
    engine::TableView* _mercenaryTableView = nullptr;  // retained, a child of mercenary
    ArmyHelperAssignment* _slotList = nullptr;         // retained
    std::vector<Zov::Connection> _connections;
};
