#pragma once
// The cross-server ranking panel on the top UI layer, three tabs over the
// rank store: the current season's top list (the first two rows big, with
// the leader's head), the past seasons (one row each, ten players), the
// season rewards by rank (table pk_All_Servers_rank_reward); above them the
// player's own rank, name, score and server. While on screen it redraws its
// own line and shown tab (updateMyRankInfo) on each list the store replaces.
// A tapped current-season row or big row's head sends the observe request
// under the store's latch, and nothing while the observed team is open; a
// closed season empties the current list and shows its tip there. The tab
// buttons (CoverBtn) switch through click; the layout's buttons 1 to 3 switch
// the area alone, 4 closes.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "CoverBtn.h"
#include "PanelBinding.h"
#include "ServerBattleRankData.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

// The data source and delegate of one tab's table, added to the tab's area.
class BattleBetweenServerContainer : public engine::Node,
                                     public engine::TableViewDataSource,
                                     public engine::TableViewDelegate {
  public:
    enum RankType : int { kCurrent = 1, kHistory = 2, kReward = 3 };
    static constexpr int kBigCellTag = 11;
    static constexpr int kSmallCellTag = 12;
    static constexpr int kHistoryCellTag = 13;
    static constexpr int kRewardCellTag = 14;

    // A container (autoreleased) whose table fills the area node; null
    // without an area.
    static BattleBetweenServerContainer* createContainer(engine::Node* area, int rankType);
    ~BattleBetweenServerContainer() override;

    void updateContainer();
    int getRankType() const { return _rankType; }
    engine::TableView* getTableView() const { return _tableView; }

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}

  private:
    BattleBetweenServerContainer() = default;
    engine::TableView* _tableView = nullptr;  // retained
    int _rankType = 0;
};

class BattleBetweenServerRank : public CCBIPanel, public CoverBtnDelegate {
    ZOV_PANEL(BattleBetweenServerRank, CCBIPanel)

  public:
    static constexpr int kTabs = 3;
    static constexpr int kCloseTag = 4;
    enum Tab : int { kCurrentTab = 0, kHistoryTab = 1, kRewardTab = 2 };

    BattleBetweenServerRank();
    ~BattleBetweenServerRank() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    // Tab 0, the own line, the tab buttons (once), click(0).
    void refreshView() override;

    // The own line, then the shown tab.
    virtual void updateMyRankInfo();
    void refreshLayer();
    void click(int clickType) override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void initCoverBtns();

    int getSelectedTab() const { return _selected; }
    CoverBtn* getTabButton(int tab) const;
    BattleBetweenServerContainer* getContainer(int tab) const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _currentNode = nullptr;
    engine::Node* _historyNode = nullptr;
    engine::Node* _rewardNode = nullptr;
    engine::Node* _myRank = nullptr;
    engine::Node* _userName = nullptr;
    engine::Node* _score = nullptr;
    engine::Node* _serverMsg = nullptr;
    engine::Node* _notOpenTips = nullptr;
    std::array<engine::Node*, kTabs> _adjust{};
    engine::Node* _haveNoDataTips = nullptr;
    ui::PanelBinding _members;
    std::array<CoverBtn*, kTabs> _tabButtons{};                      // retained
    std::array<BattleBetweenServerContainer*, kTabs> _containers{};  // retained
    int _selected = kCurrentTab;
    Zov::Connection _ranks;
};
