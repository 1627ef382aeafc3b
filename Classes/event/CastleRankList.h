#pragma once
// The castle-war ranking ("Castle_War_Rank_list"): the player ranking (page
// 1, a `CastleRankListPlayerCell` per entry, names in their side's colour)
// and the rank rewards (page 2, a `CastleRankListCell` per row of
// `Castle_War_rank_reward`), and the player's own line. It asks for the top
// 20 once, when created; while on screen it redraws on the war data's rank
// signal. Rows are never reused: each redraw builds them anew.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class HeroHeader;

class CastleRankList : public CCBIPanel,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
    ZOV_PANEL(CastleRankList, CCBIPanel)

  public:
    static constexpr int kCellTag = 123;
    static constexpr int kRankPage = 1;
    static constexpr int kRewardPage = 2;

    CastleRankList();
    ~CastleRankList() override;

    void switchToRankLayer();
    void switchToRewardLayer();
    int getPage() const { return _page; }

    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    // Tag 1 closes, 2 the ranking page, 3 the rewards page.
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
    void reloadToTop();

    int _page = kRankPage;
    engine::TableView* _table = nullptr;  // retained
    engine::Node* _listLayer = nullptr;
    engine::Node* _pageOneBtn1 = nullptr;
    engine::Node* _pageOneBtn2 = nullptr;
    engine::Node* _playerTwoBtn1 = nullptr;
    engine::Node* _playerTwoBtn2 = nullptr;
    engine::Node* _userName = nullptr;
    engine::Node* _userScore = nullptr;
    engine::Node* _rankNum = nullptr;
    ui::PanelBinding _members;
    Zov::Connection _rankChanged;
};

// One entry of the ranking: rank, name (in the colour of its side) and score.
class CastleRankListPlayerCell : public CCBIPanel {
    ZOV_PANEL(CastleRankListPlayerCell, CCBIPanel)

  public:
    CastleRankListPlayerCell();
    virtual int getCellIndex() const { return _index; }
    virtual void setCellIndex(int index) { _index = index; }
    void onEnter() override;
    void refreshView() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _index = -1;
    engine::Node* _userName = nullptr;
    engine::Node* _userScore = nullptr;
    engine::Node* _rankNum = nullptr;
    ui::PanelBinding _members;
};

// One rank bracket of the rewards: its text and up to three reward heads.
class CastleRankListCell : public CCBIPanel {
    ZOV_PANEL(CastleRankListCell, CCBIPanel)

  public:
    CastleRankListCell();
    ~CastleRankListCell() override;
    virtual int getCellIndex() const { return _index; }
    virtual void setCellIndex(int index) { _index = index; }
    void onCreate() override;
    void onEnter() override;
    void refreshView() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    HeroHeader* getHeader(int i) const { return i >= 0 && i < 3 ? _headers[i] : nullptr; }

  private:
    int _index = -1;
    HeroHeader* _headers[3] = {};  // retained
    engine::Node* _groupLabel = nullptr;
    engine::Node* _items[3] = {};
    ui::PanelBinding _members;
};
