/*
 * Builds the three-tab ranking panel, with one table per tab. Each BattleBetweenServerContainer is
 * data source and delegate of its own table and looks the rows up whenever the table asks, keeping
 * no copy. onCreate makes the containers, and onEnter connects the rank signal and selects the
 * first tab. From then on a rank change and a tab click both end in refreshLayer, which shows one
 * area and reloads its table. Tab index, container index and rank type run in the same order, and
 * the code relies on that.
 */
#include "BattleBetweenServerRank.h"

#include <cstdio>

#include "BattleHistoryRankICell.h"
#include "BattleRankBigCell.h"
#include "BattleRankInfo.h"
#include "BattleRankRewardCell.h"
#include "BattleRankRow.h"
#include "BattleRankSmallCell.h"
#include "LabelDrawing.h"
#include "PvpCmds.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "UnitFightData.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "pk_All_Servers_rank_reward.pb.h"

namespace {

constexpr float kCurrentWidth = 589.0f;
constexpr float kBigHeight = 140.0f;
constexpr float kSmallHeight = 100.0f;
// Rows 0 and 1 of the current board are big. The cell size and the cell class both test this
// constant, so a row's panel and its space agree.
constexpr unsigned kBigRows = 2;
constexpr float kHistoryWidth = 546.0f;
constexpr float kHistoryHeight = 1100.0f;
constexpr float kRewardWidth = 588.0f;
constexpr float kRewardHeight = 104.0f;

// The normal and pressed pictures of the three tab buttons.
constexpr const char* kTabFrames[BattleBetweenServerRank::kTabs][2] = {
    {"PKAllSer_dangqiansaiqi.png", "PKAllSer_dangqiansaiqi_liang.png"},
    {"PKAllSer_lijiesaiqi.png", "PKAllSer_lijiesaiqi_liang.png"},
    {"PKAllSer_jiangliliebiao.png", "PKAllSer_jiangliliebiao_liang.png"},
};
constexpr int kTabZOrder = 6;

ServerBattleRankData* ranks() {
    return ServerBattleRankData::instance();
}

// The observed team on screen.
bool observing() {
    // A panel that exists but has no parent is not on screen and does not count.
    BattleRankInfo* team = ZovGuiManager::getPanel<BattleRankInfo>();
    return team != nullptr && team->getParent() != nullptr;
}

// A row panel of that class, tagged, in a new table cell, filled for the row.
template <class Row>
engine::TableViewCell* rowCell(int tag, unsigned idx) {
    // A new cell is made on every request, none is reused. If the row panel cannot be created, the
    // cell is returned empty, so the table still gets a valid cell.
    engine::TableViewCell* cell = engine::TableViewCell::create();
    if (Row* row = ZovGuiManager::createPanelOnly<Row>()) {
        row->setTag(tag);
        cell->addChild(row);
        // updateBaseInfo takes no row number, so the index has to be set before it.
        row->setCurrentindex(static_cast<int>(idx));
        row->updateBaseInfo();
    }
    return cell;
}

}  // namespace

// --- BattleBetweenServerContainer -------------------------------------------

BattleBetweenServerContainer* BattleBetweenServerContainer::createContainer(engine::Node* area,
                                                                            int rankType) {
    if (area == nullptr) {
        return nullptr;
    }
    auto* container = new BattleBetweenServerContainer();
    container->init();
    // The caller must retain the container if it is to last; onCreate does so through setRetained.
    container->autorelease();
    // Set before the table is created, so any count or size the table asks for meanwhile is
    // already of the right kind.
    container->_rankType = rankType;
    if (engine::TableView* table = engine::TableView::create(container, area->getContentSize())) {
        // The container holds its own reference, so the pointer stays valid for reloads and for
        // the detaching in the destructor.
        ui::setRetained(container->_tableView, table);
        table->setTableDelegate(container);
        table->setDirection(engine::ScrollView::VERTICAL);
        table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        table->ignoreAnchorPointForPosition(false);
        table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        area->addChild(table);
    }
    return container;
}

BattleBetweenServerContainer::~BattleBetweenServerContainer() {
    // The table may outlive its container in the area node.
    if (_tableView != nullptr) {
        _tableView->setTableDelegate(nullptr);
        _tableView->setDataSource(nullptr);
    }
    // Released only after both links are cut, as this may be the table's last reference.
    ui::releaseRetained(_tableView);
}

void BattleBetweenServerContainer::updateContainer() {
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

// Must follow the same row split as tableCellAtIndex. On the current board with five rows the
// heights are 140, 140, 100, 100 and 100, together 580.
engine::Size BattleBetweenServerContainer::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx) {
    switch (_rankType) {
        case kCurrent:
            return engine::Size(kCurrentWidth, idx < kBigRows ? kBigHeight : kSmallHeight);
        case kHistory:
            return engine::Size(kHistoryWidth, kHistoryHeight);
        case kReward:
            return engine::Size(kRewardWidth, kRewardHeight);
        default:
            return engine::Size(0.0f, 0.0f);
    }
}

// Asked anew on reload, so a changed list needs updateContainer before the table shows the right
// number of rows. The reward rows come from the configuration table, not from the received
// rankings.
unsigned BattleBetweenServerContainer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    switch (_rankType) {
        case kCurrent:
            return static_cast<unsigned>(ranks()->getCurrRankInfoSize());
        case kHistory:
            return static_cast<unsigned>(ranks()->getHistoryRankInfoSize());
        case kReward:
            return static_cast<unsigned>(tbx::pk_All_Servers_rank_reward().datas_size());
        default:
            return 0;
    }
}

// The tag given to each row panel is how tableCellTouched finds it again inside the cell.
engine::TableViewCell* BattleBetweenServerContainer::tableCellAtIndex(engine::TableView* /*table*/,
                                                                      unsigned idx) {
    switch (_rankType) {
        case kCurrent:
            return idx < kBigRows ? rowCell<BattleRankBigCell>(kBigCellTag, idx)
                                  : rowCell<BattleRankSmallCell>(kSmallCellTag, idx);
        case kHistory:
            return rowCell<BattleHistoryRankICell>(kHistoryCellTag, idx);
        case kReward:
            return rowCell<BattleRankRewardCell>(kRewardCellTag, idx);
        default:
            return engine::TableViewCell::create();
    }
}

void BattleBetweenServerContainer::tableCellTouched(engine::TableView* /*table*/,
                                                    engine::TableViewCell* cell) {
    // Only rows of the current board react, and none do while an observed team is already on
    // screen.
    if (observing() || _rankType != kCurrent || cell == nullptr) {
        return;
    }
    engine::Node* found = cell->getChildByTag(kBigCellTag);
    if (found == nullptr) {
        found = cell->getChildByTag(kSmallCellTag);
    }
    // The cast also yields null when neither tag was found, so one test covers an empty cell and a
    // foreign child.
    auto* row = dynamic_cast<BattleRankRow*>(found);
    if (row == nullptr) {
        return;
    }
    const int index = row->getCurrentindex();
    // The index dates from when the cell was filled. The list may have been cleared or shortened
    // since, so it is checked against the present size.
    if (index < 0 || index >= ranks()->getCurrRankInfoSize()) {
        return;
    }
    ranks()->sendGetObserveInfo(ranks()->getCurrRankInfoByIndex(index).charid(), 0);
}

// --- BattleBetweenServerRank ------------------------------------------------

BattleBetweenServerRank::BattleBetweenServerRank()
    : _members{"battlebetweenserverrank",
               {ZOV_MEMBER("currentNode", _currentNode), ZOV_MEMBER("historyNode", _historyNode),
                ZOV_MEMBER("RewardNode", _rewardNode), ZOV_MEMBER("myRank", _myRank),
                ZOV_MEMBER("userName", _userName), ZOV_MEMBER("score", _score),
                ZOV_MEMBER("serverMsg", _serverMsg), ZOV_MEMBER("notOpenTips", _notOpenTips),
                ZOV_MEMBER("adjust1", _adjust[0]), ZOV_MEMBER("adjust2", _adjust[1]),
                ZOV_MEMBER("adjust3", _adjust[2]), ZOV_MEMBER("haveNoDataTips", _haveNoDataTips)}} {}

// The nodes may still hold the buttons and tables at this point. The buttons lose their delegate
// so that none calls a destroyed panel, and releasing a container lets its destructor detach its
// table.
BattleBetweenServerRank::~BattleBetweenServerRank() {
    for (CoverBtn*& button : _tabButtons) {
        if (button != nullptr) {
            button->setMyDelegate(nullptr);
        }
        ui::releaseRetained(button);
    }
    for (BattleBetweenServerContainer*& container : _containers) {
        ui::releaseRetained(container);
    }
}

// Names outside the member table, and targets other than this panel, go on to the base class.
bool BattleBetweenServerRank::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler BattleBetweenServerRank::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &BattleBetweenServerRank::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void BattleBetweenServerRank::onCreate() {
    CCBIPanel::onCreate();
    // The order must match the tab indices. Area i gets the rank type i + kCurrent, so kCurrent,
    // kHistory and kReward must stay consecutive and in this order.
    const std::array<engine::Node*, kTabs> areas = {_currentNode, _historyNode, _rewardNode};
    for (size_t i = 0; i < areas.size(); ++i) {
        ui::setRetained(_containers[i],
                        BattleBetweenServerContainer::createContainer(
                            areas[i], static_cast<int>(i) + BattleBetweenServerContainer::kCurrent));
        // A missing area node gives a null container, which is why each later use tests for null.
        if (_containers[i] != nullptr) {
            _containers[i]->updateContainer();
        }
    }
    ui::setShown(_historyNode, false);
    ui::setShown(_rewardNode, false);
}

void BattleBetweenServerRank::onEnter() {
    CCBIPanel::onEnter();
    _ranks = ServerBattleRankData::signals().ranksChanged.connect([this] { updateMyRankInfo(); });
    // Each entry starts again on the current-season tab, whichever tab was selected before.
    refreshView();
}

void BattleBetweenServerRank::onExit() {
    _ranks.disconnect();
    CCBIPanel::onExit();
}

void BattleBetweenServerRank::refreshView() {
    // Set first because updateMyRankInfo ends in refreshLayer, which reads it. The buttons are
    // then made before click, which sets their pressed and normal states.
    _selected = kCurrentTab;
    updateMyRankInfo();
    initCoverBtns();
    click(kCurrentTab);
}

CoverBtn* BattleBetweenServerRank::getTabButton(int tab) const {
    return tab >= 0 && tab < kTabs ? _tabButtons[static_cast<size_t>(tab)] : nullptr;
}

BattleBetweenServerContainer* BattleBetweenServerRank::getContainer(int tab) const {
    return tab >= 0 && tab < kTabs ? _containers[static_cast<size_t>(tab)] : nullptr;
}

// Runs on every entry but fills only empty slots, so buttons from an earlier entry are kept and
// one that could not be made is tried again.
void BattleBetweenServerRank::initCoverBtns() {
    for (size_t i = 0; i < _tabButtons.size(); ++i) {
        engine::Node* place = _adjust[i];
        if (_tabButtons[i] != nullptr || place == nullptr || place->getParent() == nullptr) {
            continue;
        }
        CoverBtn* button = CoverBtn::create();
        if (button == nullptr) {
            continue;
        }
        // The z-orders count down, 6, 5, 4 for tabs 0, 1, 2.
        button->init(kTabZOrder - static_cast<int>(i), kTabFrames[i][0], kTabFrames[i][1]);
        button->setClickType(static_cast<int>(i));
        // The layout node only marks the place. The button joins the same parent, so the position
        // carries over unchanged.
        button->setPosition(place->getPosition());
        button->setMyDelegate(this);
        place->getParent()->addChild(button, button->getNormalZOrder());
        ui::setRetained(_tabButtons[i], button);
        // Hidden only once its button exists; after a failed creation the layout node stays
        // visible.
        place->setVisible(false);
    }
}

void BattleBetweenServerRank::click(int clickType) {
    for (size_t i = 0; i < _tabButtons.size(); ++i) {
        if (_tabButtons[i] == nullptr) {
            continue;
        }
        if (static_cast<int>(i) == clickType) {
            _tabButtons[i]->setPressState();
        } else {
            _tabButtons[i]->setNormalState();
        }
    }
    // A value that names no tab leaves all three areas hidden, since refreshLayer has no case for
    // it.
    _selected = clickType;
    refreshLayer();
}

void BattleBetweenServerRank::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : 0;
    // Tags 1 to 3 stand for tabs 0 to 2, so tag 2 selects the history tab. A sender that is not a
    // node counts as tag 0, outside this range.
    if (tag >= 1 && tag <= kTabs) {
        _selected = tag - 1;
        refreshLayer();
    } else if (tag == kCloseTag && getParent() != nullptr) {
        // The extra reference lasts until the autorelease pool drains, so the panel is not
        // destroyed by its removal while its own callback is still running.
        retain();
        autorelease();
        removeFromParent();
    }
}

// Hides every area, then shows the selected one. Each case also sets both tip labels, because a
// tip left over from the previous tab would otherwise stay on screen.
void BattleBetweenServerRank::refreshLayer() {
    ui::setShown(_currentNode, false);
    ui::setShown(_historyNode, false);
    ui::setShown(_rewardNode, false);
    switch (_selected) {
        case kCurrentTab:
            ui::setShown(_currentNode, true);
            if (getUnitFightData()->getUnitFightInfo()->isopen) {
                // The two tips exclude each other: an open season without rows shows the no-data
                // tip, a closed one only the not-open tip.
                ui::setShown(_haveNoDataTips, ranks()->getCurrRankInfoSize() == 0);
                ui::setShown(_notOpenTips, false);
            } else {
                // Rows of a closed season are dropped before the reload below, so the table comes
                // out empty.
                ranks()->clearCurrRankInfo();
                ui::setShown(_notOpenTips, true);
                ui::setShown(_haveNoDataTips, false);
            }
            if (_containers[0] != nullptr) {
                _containers[0]->updateContainer();
            }
            break;
        case kHistoryTab:
            ui::setShown(_notOpenTips, false);
            ui::setShown(_haveNoDataTips, ranks()->getHistoryRankInfoSize() == 0);
            ui::setShown(_historyNode, true);
            if (_containers[1] != nullptr) {
                _containers[1]->updateContainer();
            }
            break;
        case kRewardTab:
            ui::setShown(_notOpenTips, false);
            // The reward rows are configuration, so this tab does not depend on received data and
            // shows no tip.
            ui::setShown(_haveNoDataTips, false);
            ui::setShown(_rewardNode, true);
            if (_containers[2] != nullptr) {
                _containers[2]->updateContainer();
            }
            break;
        default:
            break;
    }
}

// Fills the player's own lines, then the visible tab. Rank, score and zone each read "无" when
// their value is zero or the season is closed: rank 12 shows as "12" while open and as "无" once
// closed.
void BattleBetweenServerRank::updateMyRankInfo() {
    const UnitFightInfo& season = *getUnitFightData()->getUnitFightInfo();
    ui::setText(_myRank,
                season.rank == 0 || !season.isopen ? std::string("无") : std::to_string(season.rank));
    const Cmd::CharacterMainData* main =
        SceneMainCharacter::exists() ? SceneMainCharacter::instance()->GetMainData() : nullptr;
    // Without a main character or its data the name is left empty.
    ui::setText(_userName, main != nullptr ? pvp::nameText(main->name) : std::string());
    ui::setText(_score,
                season.score == 0 || !season.isopen ? std::string("无") : std::to_string(season.score));
    if (season.zoneid != 0 && season.isopen) {
        char text[1024];
        // The zone number leads and the three strings follow in brackets, so zone 3 starts with
        // "第3赛区". Text beyond 1,023 bytes is cut off.
        std::snprintf(text, sizeof text, "第%u赛区   (%s%s  %s)", static_cast<unsigned>(season.zoneid),
                      season.phoneSys.c_str(), season.platform.c_str(), season.zonenum.c_str());
        ui::setText(_serverMsg, text);
    } else {
        ui::setText(_serverMsg, "无");
    }
    // Reloads the visible table too, so a rank change reaches the rows as well as the player's own
    // lines.
    refreshLayer();
}
