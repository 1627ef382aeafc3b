#pragma once
// The guild list of a player without a guild, page by page (25 rows a page,
// one ArmyJoinUiCell each), with an eligible-only filter and the apply and
// cancel buttons of each row; in its second mode the guild ranking, by rank
// range and without buttons.
//
// The list is a growing cache: each reply of the store appends its batch to
// the rows loaded since the list was last restarted; a batch shorter than a
// page is the last, which fixes the last page. A page click is taken at most
// once in 500 ms and never while a page request is unanswered (the store's
// request-in-flight flag). While on screen it follows the store: a new list or
// ranking is shown, a new set of applied guilds updates the row touched last
// and restarts the list on its first page. Built with its event lock taking
// every touch, back to normal when it leaves the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"
#include "union.pb.h"

namespace engine {
class ControlButton;
class Layer;
class Node;
class Sprite;
}  // namespace engine

class ArmyJoinUi : public CCBIPanel, public engine::TableViewDataSource, public engine::TableViewDelegate {
    ZOV_PANEL(ArmyJoinUi, CCBIPanel)

  public:
    // Modes (setEnterType).
    static constexpr int kGuildList = 1;
    static constexpr int kRanking = 2;
    static constexpr int kPageRows = 25;
    // The tag of a row's cell panel in its table cell.
    static constexpr int kCellTag = 900;
    // Page clicks closer than this are one click.
    static constexpr uint64_t kClickGapMs = 500;
    // Tags of "buttonCallback" and "clickChangeLayer".
    static constexpr int kFilterTag = 1;
    static constexpr int kCloseTag = -1;
    static constexpr int kPreviousTag = -1;
    static constexpr int kNextTag = 1;

    using Clock = uint64_t (*)();  // milliseconds
    // The page clicks' clock (tests install their own); null restores
    // xMstimeGetTime.
    static void setClock(Clock clock);

    ArmyJoinUi();
    ~ArmyJoinUi() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // 1 the guild list, 2 the ranking.
    virtual void setEnterType(int type) { _enterType = type; }
    // The first request of a newly opened list: the first ranks or the first
    // batch of guilds, on the next page (page 1 for a new panel).
    void sendProtoMessage();
    // The store's last batch (list or ranking, by the mode) appended and shown.
    void refreshView() override;
    // The apply buttons of the row touched last, when it is on screen.
    virtual void updataJoinCell();
    // Restarts the list: the first batch again, with the applications, on page 1.
    void sendMsgToRefreshApplyList();
    // "buttonCallback": the filter toggle (tag 1) or close (-1).
    void buttonCallback(engine::Ref* sender, unsigned event);
    // "clickChangeLayer": the previous (-1) or next (1) page.
    void clickChangeLayer(engine::Ref* sender, unsigned event);

    // --- the table -----------------------------------------------------------
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    int getEnterType() const { return _enterType; }
    int getPage() const { return _page; }
    int getMaxPage() const { return _maxPage; }
    bool getEligibleOnly() const { return _eligibleOnly; }
    const std::vector<Union::union_require>& getLoadedList() const { return _loadedList; }
    const std::vector<Union::union_require>& getEligibleList() const { return _eligibleList; }
    engine::TableView* getTableView() const { return _tableView; }

  protected:
    // The rows the page shows from: the ranking's or, with the filter on, the
    // eligible ones.
    const std::vector<Union::union_require>& listInUse() const;
    // `pre` and `next` by the page and the last page.
    void updataChangeBtn();
    // The loaded rows the player meets the requirements of.
    void chooseRequireList();
    void reloadTable();

    engine::Layer* _adjustlayer = nullptr;
    engine::TableView* _tableView = nullptr;  // a child of _adjustlayer, retained
    engine::Sprite* _choice = nullptr;
    std::vector<Union::union_require> _loadedList;
    std::vector<Union::union_require> _eligibleList;
    std::vector<Union::union_require> _batchList;
    engine::Node* _choosenode = nullptr;
    engine::ControlButton* _pre = nullptr;
    engine::ControlButton* _next = nullptr;
    int _enterType = 0;
    int _batchCount = 0;
    bool _eligibleOnly = false;
    int _maxPage = 9999;
    int _page = 0;
    uint64_t _lastPageClickTime = 0;
    ui::PanelBinding _members;  // the bound nodes above, by name

  private:
    std::vector<Zov::Connection> _connections;
};
