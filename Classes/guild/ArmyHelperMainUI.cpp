/*
 * Keeps a three-tab panel in step with one value, _tabState. A tab press arrives in click(), which
 * sets the state, restyles the buttons and ends in updateBaseInfo(); the store's signals enter at
 * updateBaseInfo() directly, so they redraw without changing the tab. That method sorts the
 * store's list, reloads the table and lets three update methods show or hide their page by the
 * state. The table then reads its rows back through the data source methods here. Tab buttons,
 * table and slot list are made once and stay retained until the destructor.
 */
#include "ArmyHelperMainUI.h"

#include <cmath>

#include "ArmyHelperAssignment.h"
#include "ArmyMercenarycell.h"
#include "GuiManager.h"
#include "LegionData.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"

namespace {

const engine::Size kRowSize(589.0f, 137.0f);
// Subtracted from the dispatch page's position: a page at (300, 400) puts the table at (252, 290).
const engine::Vec2 kTableOffset(48.0f, 110.0f);
constexpr float kRowX = -15.0f;

// Normal and pressed picture of each tab.
const char* const kTabImages[ArmyHelperMainUI::kTabCount][2] = {
    {"Guild_helper_paiqian.png", "Guild_helper_paiqian_liang.png"},
    {"Guild_helper_liebiao.png", "Guild_helper_liebiao_liang.png"},
    {"Guild_helper_jungui.png", "Guild_helper_jungui_liang.png"},
};

}  // namespace

// Layout names count from 1 and the array from 0, so "adjust1" is _adjust[0], the place of tab 0.
// A name not listed here falls through to the base class in onAssignCCBMemberVariable().
ArmyHelperMainUI::ArmyHelperMainUI()
    : _members{"Classes/ArmyHelperMainUI",
               {ZOV_MEMBER("adjust1", _adjust[0]), ZOV_MEMBER("adjust2", _adjust[1]),
                ZOV_MEMBER("adjust3", _adjust[2]), ZOV_MEMBER("assignment", _assignment),
                ZOV_MEMBER("regulation", _regulation), ZOV_MEMBER("mercenary", _mercenary)}} {}

// The table and the tabs point back to this panel without owning it. Those pointers are cleared
// before the release, because another holder, such as the parent node, may keep the objects alive
// longer than the panel.
ArmyHelperMainUI::~ArmyHelperMainUI() {
    if (_mercenaryTableView != nullptr) {
        _mercenaryTableView->setDataSource(nullptr);
        _mercenaryTableView->setTableDelegate(nullptr);
    }
    ui::releaseRetained(_mercenaryTableView);
    ui::releaseRetained(_slotList);
    for (CoverBtn*& tab : _tabButtons) {
        if (tab != nullptr) {
            tab->setMyDelegate(nullptr);
        }
        ui::releaseRetained(tab);
    }
}

void ArmyHelperMainUI::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.dispatchedChanged.connect([this] { updateBaseInfo(); }));
    _connections.push_back(store.hireListChanged.connect([this] { updateBaseInfo(); }));
    // The tabs must exist before refreshView(), whose click(0) sets their pressed and normal
    // looks. Since that click runs on every entry, coming back to the panel also returns to the
    // dispatch tab.
    initCoverBtns();
    refreshView();
}

void ArmyHelperMainUI::onExit() {
    // The connected lambdas capture this, and onEnter() connects again each time, so keeping the
    // old connections would redraw twice after a second entry.
    _connections.clear();
    CCBIPanel::onExit();
}

bool ArmyHelperMainUI::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyHelperMainUI::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "clickCloseButton") {
        return engine::controlHandler(this, &ArmyHelperMainUI::clickCloseButton);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyHelperMainUI::initCoverBtns() {
    // One existing tab is enough to stop: onEnter() can run again, and a second set would land on
    // top of the first.
    for (CoverBtn* tab : _tabButtons) {
        if (tab != nullptr) {
            return;
        }
    }
    for (int i = 0; i < kTabCount; ++i) {
        // A tab without a placed placeholder stays null, which is why later loops over _tabButtons
        // test each entry.
        if (_adjust[i] == nullptr || _adjust[i]->getParent() == nullptr) {
            continue;
        }
        CoverBtn* tab = CoverBtn::create();
        tab->init(6 - i, kTabImages[i][0], kTabImages[i][1]);
        // The loop index doubles as the tab number that click() switches on.
        tab->setClickType(i);
        tab->setPosition(_adjust[i]->getPosition());
        _adjust[i]->getParent()->addChild(tab, tab->getNormalZOrder());
        tab->setMyDelegate(this);
        ui::setRetained(_tabButtons[i], tab);
        // The tab was added beside its placeholder, not under it, so hiding the placeholder leaves
        // the tab visible.
        _adjust[i]->setVisible(false);
    }
}

void ArmyHelperMainUI::refreshView() {
    click(0);
}

// Tab numbers start at 0 but states at 1, as 0 means no tab chosen yet: click(1) sets
// kMercenaryTab, which is 2. A number outside 0 to 2 leaves _tabState unchanged.
void ArmyHelperMainUI::click(int n) {
    switch (n) {
        case 0:
            _tabState = kDispatchTab;
            break;
        case 1:
            _tabState = kMercenaryTab;
            break;
        case 2:
            _tabState = kRulesTab;
            break;
        default:
            break;
    }
    for (int i = 0; i < kTabCount; ++i) {
        if (_tabButtons[i] == nullptr) {
            continue;
        }
        if (i == n) {
            _tabButtons[i]->setPressState();
        } else {
            _tabButtons[i]->setNormalState();
        }
    }
    updateBaseInfo();
}

void ArmyHelperMainUI::updateBaseInfo() {
    // Sorting comes before the reload because the table asks for rows by index alone.
    getLegionData()->sortMerListByfight(1);
    // Sized and placed from the dispatch page, as the layout expects.
    if (_mercenaryTableView == nullptr && _assignment != nullptr && _mercenary != nullptr) {
        // Both pages are needed: _assignment lends its size and position, _mercenary becomes the
        // parent. While either is missing the table stays null and the next update tries again.
        ui::setRetained(_mercenaryTableView, engine::TableView::create(this, _assignment->getContentSize()));
        const engine::Vec2 at = _assignment->getPosition();
        _mercenaryTableView->setPosition(engine::Vec2(at.x - kTableOffset.x, at.y - kTableOffset.y));
        _mercenaryTableView->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _mercenaryTableView->setTableDelegate(this);
        _mercenary->addChild(_mercenaryTableView);
    }
    if (_mercenaryTableView != nullptr) {
        _mercenaryTableView->reloadData();
    }
    updateAssignment();
    updateRegulation();
    updatemercenary();
}

// The slot list is made when the dispatch page is first shown and reloaded on each update while
// that tab is open. Under another tab a change only hides the page; the click that returns here
// brings the reload.
void ArmyHelperMainUI::updateAssignment() {
    if (_assignment == nullptr) {
        return;
    }
    if (_tabState != kDispatchTab) {
        _assignment->setVisible(false);
        return;
    }
    _assignment->setVisible(true);
    if (_slotList == nullptr) {
        ui::setRetained(_slotList, ArmyHelperAssignment::createArmyAssignment(_assignment));
    }
    if (_slotList != nullptr) {
        _slotList->tableViewReloadData();
    }
}

void ArmyHelperMainUI::updateRegulation() {
    if (_regulation != nullptr) {
        _regulation->setVisible(_tabState == kRulesTab);
    }
}

void ArmyHelperMainUI::updatemercenary() {
    if (_mercenary != nullptr) {
        _mercenary->setVisible(_tabState == kMercenaryTab);
    }
}

void ArmyHelperMainUI::clickCloseButton(engine::Ref* /*sender*/, unsigned /*event*/) {
    GuiManager::instance()->popPanel();
}

engine::Size ArmyHelperMainUI::cellSizeForTable(engine::TableView* /*table*/) {
    return kRowSize;
}

unsigned ArmyHelperMainUI::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(getLegionData()->getMercenaryList().size());
}

engine::TableViewCell* ArmyHelperMainUI::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    ArmyMercenarycell* row = nullptr;
    engine::TableViewCell* cell =
        ArmyMercenarycell::listCell(table, idx, ArmyMercenarycell::kGuildList, kCellTag, &row);
    if (row != nullptr) {
        // Whole widths, so a page a fraction wider than the row keeps it at 0.99.
        const float page = _mercenary != nullptr ? std::trunc(_mercenary->getContentSize().width) : 0.0f;
        const float width = std::trunc(row->getContentSize().width);
        // Guards the division. With a page of 570 and a row of 600 the scale is 0.95 - 0.01 =
        // 0.94.
        if (width > 0.0f) {
            row->setScaleX(page / width - 0.01f);
        }
        // Only x is replaced; y stays as listCell() left it.
        row->setPosition(engine::Vec2(kRowX, row->getPosition().y));
        row->updateBaseInfo();
    }
    return cell;
}
