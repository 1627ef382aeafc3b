/*
 * Pages through guilds from a cache that grows batch by batch. Requests leave from the opening
 * call, the filter toggle, a restart, or a next click that outruns the cache. The reply comes back
 * as a store signal, whose handler sets the mode and calls refreshView() to append the batch and
 * reload the table. The table then shows the window of listInUse() that _page selects. Since
 * refreshView() only appends, whatever restarts the list has to clear _loadedList and set _page
 * before the reply is handled.
 */
#include "ArmyJoinUi.h"

#include <algorithm>
#include <atomic>

#include "ArmyJoinUiCell.h"
#include "CardTeamManager.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "GuildUi.h"
#include "LegionData.h"
#include "SceneMainCharacter.h"
#include "Trace.h"
#include "ZovUtil.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {

const engine::Size kRowSize(610.0f, 100.0f);

// Null selects xMstimeGetTime, so nothing has to be installed at start.
std::atomic<ArmyJoinUi::Clock> g_clock{nullptr};

uint64_t now() {
    // Loaded once, so the null test and the call use the same pointer even if setClock() runs in
    // between.
    const ArmyJoinUi::Clock clock = g_clock.load(std::memory_order_relaxed);
    return clock != nullptr ? clock() : xMstimeGetTime();
}

// Gives 0 for a sender that is not a node. No button tag is 0, so such a call turns no page and
// toggles nothing.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

void send(const google::protobuf::Message& request) {
    CmdHandler::instance()->send_protomsg(request);
}

// Ranks start at 1 and both ends are included: page 1 asks for 1 to 25, page 2 for 26 to 50. The
// page must be at least 1, because page 0 would give -24, which wraps to a huge unsigned rank.
Union::union_rank rankRange(int page) {
    Union::union_rank request;
    request.set_lowrank(static_cast<uint32_t>(ArmyJoinUi::kPageRows * page - (ArmyJoinUi::kPageRows - 1)));
    request.set_highrank(static_cast<uint32_t>(ArmyJoinUi::kPageRows * page));
    return request;
}

// The first row of the page in the list in use; negative before page 1.
long firstRowOf(int page) {
    return static_cast<long>(ArmyJoinUi::kPageRows) * (page - 1);
}

}  // namespace

void ArmyJoinUi::setClock(Clock clock) {
    g_clock.store(clock);
}

ArmyJoinUi::ArmyJoinUi()
    : _members{"armyjoinui",
               {ZOV_MEMBER("_adjustlayer", _adjustlayer), ZOV_MEMBER("_choice", _choice),
                ZOV_MEMBER("choosenode", _choosenode), ZOV_MEMBER("pre", _pre), ZOV_MEMBER("next", _next)}} {}

// As the table can outlive this panel in its parent, its pointers back are cleared before the
// reference is dropped.
ArmyJoinUi::~ArmyJoinUi() {
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
    }
    ui::releaseRetained(_tableView);
}

bool ArmyJoinUi::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyJoinUi::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ArmyJoinUi::buttonCallback);
    }
    if (target == this && selectorName == "clickChangeLayer") {
        return engine::controlHandler(this, &ArmyJoinUi::clickChangeLayer);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyJoinUi::onCreate() {
    CCBIPanel::onCreate();
    setEventLockMode(EVENT_LOCK_ALL);
}

void ArmyJoinUi::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.guildListChanged.connect([this](int kind) {
        // The mode goes first, as refreshView() uses it to pick which of the store's lists to
        // append.
        setEnterType(kind);
        refreshView();
    }));
    _connections.push_back(store.appliedChanged.connect([this] {
        // The touched row is updated first so its button changes at once, without waiting for the
        // restarted list to arrive.
        updataJoinCell();
        sendMsgToRefreshApplyList();
    }));
}

void ArmyJoinUi::onExit() {
    _connections.clear();
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

// The ranking ignores the filter even when _eligibleOnly is still set.
const std::vector<Union::union_require>& ArmyJoinUi::listInUse() const {
    return _enterType != kRanking && _eligibleOnly ? _eligibleList : _loadedList;
}

void ArmyJoinUi::sendProtoMessage() {
    if (_enterType == kRanking) {
        send(rankRange(1));
        _loadedList.clear();
        ++_page;
        guild::setShown(_choosenode, false);
        return;
    }
    // A new panel starts at page 0, so this first request moves it to page 1, the lowest page the
    // table shows rows for.
    ++_page;
    _loadedList.clear();
    send(Union::union_require_list());
}

void ArmyJoinUi::refreshView() {
    LegionData* store = getLegionData();
    if (_enterType == kRanking) {
        _batchList = store->getArmyRankRequireList();
    } else {
        _batchList = store->getRequireList();
    }
    _batchCount = static_cast<int>(_batchList.size());
    _loadedList.insert(_loadedList.end(), _batchList.begin(), _batchList.end());
    // A batch of 10 arriving on page 3 sets _maxPage to 3, and the next button goes dark. A full
    // batch of 25 leaves the limit as it was, 9999 in a new panel. The buttons are therefore
    // updated after this test.
    if (_batchCount < kPageRows) {
        _maxPage = _page;  // no page follows this one
    }
    updataChangeBtn();
    // The eligible rows are rebuilt from the whole cache before the reload, since the table reads
    // them when the filter is on.
    if (_eligibleOnly) {
        chooseRequireList();
    }
    if (_tableView == nullptr && _adjustlayer != nullptr) {
        _tableView = engine::TableView::create(this, _adjustlayer->getContentSize());
        _tableView->retain();
        _tableView->setTableDelegate(this);
        _tableView->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _adjustlayer->addChild(_tableView);
    }
    reloadTable();
}

void ArmyJoinUi::reloadTable() {
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

void ArmyJoinUi::updataChangeBtn() {
    if (_pre != nullptr) {
        _pre->setEnabled(_page > 1);
    }
    if (_next != nullptr) {
        _next->setEnabled(_page < _maxPage);
    }
}

// Meeting a requirement exactly counts. A level 30 player with capacity 5000 keeps a guild asking
// for 30 and 5000, and loses one asking for 31 or for 5001.
void ArmyJoinUi::chooseRequireList() {
    _eligibleList.clear();
    const uint32_t level = SceneMainCharacter::instance()->getUserLevel();
    const uint32_t capacity = CardTeamManager::instance()->getFightingCapacityWith(0);
    for (const Union::union_require& row : _loadedList) {
        if (row.level_need() <= level && row.fight_capacity() <= capacity) {
            _eligibleList.push_back(row);
        }
    }
}

// The index is a position within the page, noted by ArmyJoinUiCell::buttonCallback(). A negative
// index, or a cell the table does not return, ends the update quietly.
void ArmyJoinUi::updataJoinCell() {
    const int index = getLegionData()->getTagIdx();
    if (_tableView == nullptr || index < 0) {
        return;
    }
    engine::TableViewCell* cell = _tableView->cellAtIndex(static_cast<unsigned>(index));
    auto* row = cell != nullptr ? dynamic_cast<ArmyJoinUiCell*>(cell->getChildByTag(kCellTag)) : nullptr;
    if (row != nullptr) {
        row->setButtonState();
    }
}

void ArmyJoinUi::sendMsgToRefreshApplyList() {
    _loadedList.clear();
    _page = 1;  // the restart shows the first batch, as the filter toggle does
    send(Union::union_require_list());
}

void ArmyJoinUi::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    switch (tagOf(sender)) {
        case kFilterTag:
            // The toggle does not filter the rows already loaded. It starts again from the first
            // batch, and refreshView() applies the new setting to the reply.
            _page = 1;
            send(Union::union_require_list());
            _loadedList.clear();
            _eligibleOnly = !_eligibleOnly;
            guild::setShown(_choice, _eligibleOnly);
            GuiManager::instance()->addLoadingPanel(false);
            break;
        case kCloseTag:
            GuiManager::instance()->popPanel();
            break;
        default:
            break;
    }
}

void ArmyJoinUi::clickChangeLayer(engine::Ref* sender, unsigned /*event*/) {
    const uint64_t time = now();
    // After a click taken at 10000, one at 10499 is refused and one at 10500 passes. A refused
    // click does not move the stored time, so fast tapping cannot extend the wait.
    if (time - _lastPageClickTime < kClickGapMs) {
        TRACE("亲....点的太快了");
        return;
    }
    _lastPageClickTime = time;
    LegionData* store = getLegionData();
    if (store->getIsSendArmyRankProto()) {
        TRACE("未收到数据");
        return;
    }
    const int tag = tagOf(sender);
    if (tag == kPreviousTag) {
        // Going back needs no request, because the earlier rows are still in the cache.
        --_page;
        updataChangeBtn();
        reloadTable();
        return;
    }
    if (tag != kNextTag) {
        return;
    }
    ++_page;
    const long rows = static_cast<long>(listInUse().size());
    // With 25 rows loaded, a click to page 2 needs 50 and sends a request. With 60 rows and a last
    // page of 3, page 3 falls short of 75 but is the last, so its 10 rows are shown from the
    // cache.
    if (rows < static_cast<long>(kPageRows) * _page && _page < _maxPage) {
        bool sent = false;
        if (_enterType == kRanking) {
            send(rankRange(_page));
            sent = true;
        } else if (!_loadedList.empty()) {
            // The server answers with the guilds after the last one loaded.
            Union::union_require_list request;
            // Taken from the loaded rows, not the eligible ones: a guild dropped by the filter
            // still counts as fetched, and continuing from the last eligible one could load it
            // twice.
            request.set_union_id(_loadedList.back().union_id());
            send(request);
            sent = true;
        }
        if (sent) {
            // Set only when a request went out, because the flag refuses page clicks while it is
            // up. The table is left alone here and changes when refreshView() handles the reply.
            store->setIsSendArmyRankProto(true);
            GuiManager::instance()->addLoadingPanel(false);
        }
        return;
    }
    updataChangeBtn();
    reloadTable();
}

engine::Size ArmyJoinUi::cellSizeForTable(engine::TableView* /*table*/) {
    return kRowSize;
}

unsigned ArmyJoinUi::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const long rows = static_cast<long>(listInUse().size());
    const long first = firstRowOf(_page);
    // With 60 rows, page 3 starts at 50 and has 10, while page 4 starts at 75 and has none. The
    // page test keeps a negative start out of the subtraction.
    if (_page < 1 || rows <= first) {
        return 0;
    }
    return static_cast<unsigned>(std::min<long>(kPageRows, rows - first));
}

engine::TableViewCell* ArmyJoinUi::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (ArmyJoinUiCell* row = ZovGuiManager::createPanelOnly<ArmyJoinUiCell>()) {
            cell->addChild(row, 0, kCellTag);
        }
    }
    // A reused cell already carries its row panel, found by tag. If the panel could not be
    // created, the bare cell is returned.
    auto* row = dynamic_cast<ArmyJoinUiCell*>(cell->getChildByTag(kCellTag));
    if (row == nullptr) {
        return cell;
    }
    // The list may have been restarted since the table counted its rows.
    const std::vector<Union::union_require>& list = listInUse();
    // The table counts within the page: index 3 on page 2 is row 25 + 3 = 28 of the list.
    const long at = firstRowOf(_page) + static_cast<long>(idx);
    const bool present = _page >= 1 && at < static_cast<long>(list.size());
    // An index past the list hides the row instead of reading beyond the end, and a reused row
    // that was hidden becomes visible again.
    row->setVisible(present);
    if (present) {
        row->updataCellUi(list[static_cast<size_t>(at)], static_cast<int>(idx), _enterType);
        if (_enterType != kRanking) {
            // Must follow updataCellUi(), which stores the guild id looked up here and resets the
            // applied state.
            row->setButtonState();
        }
    }
    return cell;
}

void ArmyJoinUi::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}
