#pragma once
// The Dav Ozedi ranking page ("RedCliffRank"): the rank list (tab 1, a
// `RedCliffRankCell` per entry of the last rank reply), the rank rewards (tab
// 2, a `RedCliffRankRewardCell` per row of red_cliff_rank) and the rules (tab
// 3), above them the player's own name, score and rank. Each entry asks for
// the rank list (2034); while on screen it redraws on the rank signal. Rows
// are never reused: each reload builds them anew.
#include <string>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class RedCliffRank : public CCBIPanel,
                     public ui::FrameNeedsOwner,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate {
    ZOV_PANEL(RedCliffRank, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    using RedCliffRankType = int;
    static constexpr RedCliffRankType kRankTab = 1;
    static constexpr RedCliffRankType kRewardTab = 2;
    static constexpr RedCliffRankType kRuleTab = 3;
    static constexpr int kCellTag = 999;
    static constexpr int kBackTag = 8;

    RedCliffRank();
    ~RedCliffRank() override;

    using engine::NodeLoaderListener::onNodeLoaded;
    virtual void onNodeLoaded() {}
    void switchToLayer(RedCliffRankType tab);
    RedCliffRankType getTab() const { return _tab; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    // Tags 1 to 3 switch tabs, 8 goes back.
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    engine::TableView* getTable() const { return _table; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    RedCliffRankType _tab = kRankTab;
    engine::TableView* _table = nullptr;  // retained
    engine::Node* _adjustNode = nullptr;
    engine::Node* _nameLabel = nullptr;
    engine::Node* _myScore = nullptr;
    engine::Node* _myRank = nullptr;
    engine::Node* _noRankLabel = nullptr;
    engine::Node* _heroSp = nullptr;
    engine::Node* _rewardSp = nullptr;
    engine::Node* _ruleSp = nullptr;
    engine::Node* _ruleLayer = nullptr;
    ui::PanelBinding _members;
    Zov::Connection _rankChanged;
};
