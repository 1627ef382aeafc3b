#pragma once
// The arena's reward list (layout "PvpRewardList"), a feature panel of the
// main frame: two tabs, the rewards by rank (`pkrank_reward`) and by group
// (`pkgroup_reward`), over one table of PvpRewardListCell rows, and the daily
// hand-out time of `global_timemain` row 4. The row ids are read from the
// tables on each entry and the tabs switch between those lists; it sends
// nothing. A still touch on a row runs the action of the reward icon under it.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CoverBtn.h"
#include "PanelBinding.h"
#include "engine/ui/TableView.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class PvpRewardList : public CCBIPanel,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate,
                      public CoverBtnDelegate {
    ZOV_PANEL(PvpRewardList, CCBIPanel)

  public:
    static constexpr int kRankTab = 1;
    static constexpr int kGroupTab = 2;
    static constexpr int kRowTag = 100;
    static constexpr int kBackTag = 1;
    static constexpr int kTimeRow = 4;
    static constexpr float kCellWidth = 588.0f;
    static constexpr float kCellHeight = 104.0f;

    PvpRewardList();
    ~PvpRewardList() override;
    // The id lists, the table, the time, the tabs, then the rank tab.
    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void initRankListData();
    void initGroupListData();
    void layoutTableWithSize(engine::Node* node);
    // "HH:MM" from the first two ","-parts of the row's `time`; with fewer
    // parts the label keeps its text.
    void setRewartTime();
    void initBtns();
    // 1 the rank tab, 2 the group tab.
    void click(int type) override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    bool showsRanks() const { return _rank; }
    const std::vector<int>& getRankIds() const { return _rankIds; }
    const std::vector<int>& getGroupIds() const { return _groupIds; }
    engine::TableView* getTableView() const { return _table; }
    CoverBtn* getTab(int type) const { return type == kRankTab ? _rankTab : _groupTab; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    // The touch routing of the table: began on a cell, moved or cancelled,
    // ended on a cell at a point of the world.
    void touchBegan();
    void touchMoved();
    void touchEnded(engine::TableViewCell* cell, const engine::Vec2& location);

    // The table view's.
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

  private:
    engine::TableView* _table = nullptr;  // retained
    CoverBtn* _rankTab = nullptr;         // retained
    CoverBtn* _groupTab = nullptr;        // retained
    bool _rank = true;
    bool _touched = false;
    std::vector<int> _rankIds;
    std::vector<int> _groupIds;
    engine::LabelTTF* _timeLabel = nullptr;
    engine::Node* _tableLayer = nullptr;
    engine::Node* _buttonSprite0 = nullptr;
    engine::Node* _buttonSprite1 = nullptr;
    engine::Sprite* _rankSp = nullptr;
    engine::Sprite* _teamSp = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
