/*
 * Fills one table with either of two lists of row ids and keeps two tab buttons in step with it.
 * On entry the ids are copied from the catalogue tables, the table and the tabs are set up, and
 * click() picks a list by setting `_rank` and reloading. The reload comes back to the data source
 * methods here, which read that flag for the row count and for the id of a cell. The table and the
 * tabs are retained and reused when the panel is entered again. Touches arrive as began, moved and
 * ended, and `_touched` carries the state between them.
 */
#include "PvpRewardList.h"

#include <vector>

#include "ListTouchTable.h"
#include "MainFrame.h"
#include "PvpRewardListCell.h"
#include "TableCatalogue.h"
#include "VarType.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "global_timemain.pb.h"
#include "pkgroup_reward.pb.h"
#include "pkrank_reward.pb.h"

namespace {

constexpr const char* kRankTabNormal = "jjcRwd_paihang_an.png";
constexpr const char* kRankTabPressed = "jjcRwd_paihang_liang.png";
constexpr const char* kGroupTabNormal = "jjcRwd_zubie_an.png";
constexpr const char* kGroupTabPressed = "jjcRwd_zubie_liang.png";

// A node that the layout did not bind stays null and is passed over.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// A sender that is no node gives 0, which differs from kBackTag (1), so it cannot lead back.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

}  // namespace

// The strings are the names under which the layout hands over its nodes; a name that differs from
// the layout's leaves its pointer null.
PvpRewardList::PvpRewardList()
    : _members{"pvprewardlist",
               {ZOV_MEMBER("mTimeLabel", _timeLabel), ZOV_MEMBER("tableLayer", _tableLayer),
                ZOV_MEMBER("buttonSprite0", _buttonSprite0), ZOV_MEMBER("buttonSprite1", _buttonSprite1),
                ZOV_MEMBER("m_pRankSp", _rankSp), ZOV_MEMBER("m_pTeamSp", _teamSp)}} {}

PvpRewardList::~PvpRewardList() {
    if (_table != nullptr) {
        // The layout may still show the table: it must not call back here.
        _table->setDataSource(nullptr);
        _table->setTableDelegate(nullptr);
        // This and the two releases below give back the references taken by setRetained in
        // layoutTableWithSize and initBtns.
        ui::releaseRetained(_table);
    }
    ui::releaseRetained(_rankTab);
    ui::releaseRetained(_groupTab);
}

bool PvpRewardList::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    // Names that the binding does not take, and other targets, are left to the base panel.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpRewardList::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &PvpRewardList::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The order matters: the lists must be filled and the table and tabs made before click() reloads
// and presses them. Ending with the rank tab also means that a second entry starts on the ranks,
// whichever tab was open before.
void PvpRewardList::onEnter() {
    CCBIPanel::onEnter();
    initRankListData();
    initGroupListData();
    layoutTableWithSize(_tableLayer);
    setRewartTime();
    initBtns();
    click(kRankTab);
}

void PvpRewardList::initRankListData() {
    // onEnter can run again on the same panel; without the clear each entry would append the rows
    // once more.
    _rankIds.clear();
    for (const pb::pkrank_reward_rank_reward& row : tbx::pkrank_reward().datas()) {
        _rankIds.push_back(static_cast<int>(row.id()));
    }
}

void PvpRewardList::initGroupListData() {
    _groupIds.clear();
    for (const pb::pkgroup_reward_group_reward& row : tbx::pkgroup_reward().datas()) {
        // The position in this list is the cell index and the value is the table key, so the rows
        // appear in the order of the table.
        _groupIds.push_back(static_cast<int>(row.id()));
    }
}

void PvpRewardList::layoutTableWithSize(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    // The table is made once and added beside the node, in the same parent, so that the node's
    // position holds for it unchanged. A node without a parent yields no table, and click() then
    // skips its reload.
    if (_table == nullptr && node->getParent() != nullptr) {
        auto* table = ListTouchTable<PvpRewardList>::create(this, node->getContentSize());
        table->setDirection(engine::ScrollView::VERTICAL);
        table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        table->setTableDelegate(this);
        node->getParent()->addChild(table);
        ui::setRetained(_table, static_cast<engine::TableView*>(table));
    }
    // Runs on later calls too, so an existing table follows the node's current place and size.
    if (_table != nullptr) {
        _table->setPosition(node->getPosition());
        _table->setViewSize(node->getContentSize());
    }
}

void PvpRewardList::setRewartTime() {
    const Zov::VarType time(tbx::global_timemain(kTimeRow).time(), ",");
    const std::vector<Zov::VarType>& parts = time.list();
    // Guards parts[1] below. For example "21,00,00" splits into three parts and shows "21:00"; the
    // third is ignored.
    if (parts.size() < 2 || _timeLabel == nullptr) {
        return;
    }
    _timeLabel->setString(parts[0].str() + ":" + parts[1].str());
}

void PvpRewardList::initBtns() {
    // A `_rankTab` already made means that the panel is entered again; going on would add a second
    // pair of buttons over the first.
    if (_rankTab != nullptr || _buttonSprite0 == nullptr || _buttonSprite1 == nullptr ||
        _buttonSprite1->getParent() == nullptr) {
        return;
    }
    CoverBtn* rank = CoverBtn::create();
    CoverBtn* group = CoverBtn::create();
    // Both are checked before either is added, so a failure never leaves a single tab on the
    // panel, and the layout's own sprites stay visible.
    if (rank == nullptr || group == nullptr) {
        return;
    }
    rank->init(2, kRankTabNormal, kRankTabPressed);
    // The click type has to be the number that click() compares, since it tells the tabs apart by
    // nothing else.
    rank->setClickType(kRankTab);
    group->init(1, kGroupTabNormal, kGroupTabPressed);
    group->setClickType(kGroupTab);
    rank->setPressState();
    group->setNormalState();
    rank->setPosition(_buttonSprite0->getPosition());
    group->setPosition(_buttonSprite1->getPosition());
    rank->setMyDelegate(this);
    group->setMyDelegate(this);
    // Both tabs join the parent of `_buttonSprite1`, so the position taken from `_buttonSprite0`
    // relies on the two sprites sharing that parent.
    _buttonSprite1->getParent()->addChild(rank);
    _buttonSprite1->getParent()->addChild(group);
    ui::setRetained(_rankTab, rank);
    ui::setRetained(_groupTab, group);
    // The sprites serve as place marks; they are hidden once the real tabs stand there.
    setShown(_buttonSprite0, false);
    setShown(_buttonSprite1, false);
}

void PvpRewardList::click(int type) {
    CoverBtnDelegate::click(type);
    if (type == kRankTab) {
        if (_rankTab != nullptr && _groupTab != nullptr) {
            _rankTab->setPressState();
            _groupTab->setNormalState();
        }
        // The flag has to change before reloadData, because the row count and the cells are chosen
        // by it.
        _rank = true;
        if (_table != nullptr) {
            _table->reloadData();
        }
        setShown(_rankSp, true);
        setShown(_teamSp, false);
        return;
    }
    if (_rankTab != nullptr && _groupTab != nullptr) {
        _groupTab->setPressState();
        _rankTab->setNormalState();
    }
    if (type == kGroupTab) {
        _rank = false;
        if (_table != nullptr) {
            _table->reloadData();
        }
        setShown(_rankSp, false);
        setShown(_teamSp, true);
    }
}

void PvpRewardList::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // kBackTag and kRankTab are both 1 but do not meet: this one is a node's tag, the other a
    // click type.
    if (tagOf(sender) != kBackTag) {
        return;
    }
    ui::mainFrame().goBack();
}

void PvpRewardList::touchBegan() {
    _touched = true;
}

// Movement ends the claim to a still touch for good; moving back to the start does not restore it
// before the next touchBegan.
void PvpRewardList::touchMoved() {
    _touched = false;
}

void PvpRewardList::touchEnded(engine::TableViewCell* cell, const engine::Vec2& location) {
    if (cell != nullptr && _touched) {
        // The row is found by the tag set in tableCellAtIndex. A bare cell has no such child, so a
        // touch on it does nothing.
        if (auto* row = dynamic_cast<PvpRewardListCell*>(cell->getChildByTag(kRowTag))) {
            row->headerTouched(row->convertToNodeSpace(location));
        }
    }
    // Cleared whether or not a row took the touch, so a second end without a new beginning is
    // ignored.
    _touched = false;
}

engine::Size PvpRewardList::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*idx*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

unsigned PvpRewardList::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(_rank ? _rankIds.size() : _groupIds.size());
}

engine::TableViewCell* PvpRewardList::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A reused cell may hold the other tab's row: every cell is made anew.
    if (engine::TableViewCell* old = table->dequeueCell()) {
        old->removeFromParent();
    }
    engine::TableViewCell* cell = engine::TableViewCell::create();
    const std::vector<int>& ids = _rank ? _rankIds : _groupIds;
    // An index past the list gets a bare cell instead of reading beyond the ids.
    if (idx >= ids.size()) {
        return cell;
    }
    if (auto* row = ZovGuiManager::createPanelOnly<PvpRewardListCell>()) {
        row->setPosition(engine::Vec2(0.0f, 0.0f));
        row->setTag(kRowTag);
        cell->addChild(row);
        // The row gets the table key, not the index: with ids {3, 7}, idx 1 passes 7. The flag
        // goes with it because the same key may exist in both tables.
        row->updateDataWithId(ids[idx], _rank);
    }
    return cell;
}
