/*
 * Shows the heroes that can be lent to the guild, one row for each entry of getDisMercenaryList().
 * Entering the stage fills the table from the stored list and subscribes to dispatchableChanged,
 * so a later signal runs refreshTableView() again until onExit() drops the connection. The table
 * asks this panel, its data source, for the row count, size and cells. Those answers come straight
 * from the store, and the panel keeps no copy of the list.
 */
#include "ArmyHelperChoose.h"

#include "ArmyMercenarycell.h"
#include "GuiManager.h"
#include "LegionData.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"

namespace {

const engine::Size kRowSize(589.0f, 137.0f);
const engine::Vec2 kTableOffset(33.0f, 115.0f);

}  // namespace

ArmyHelperChoose::ArmyHelperChoose()
    : _members{"Classes/ArmyHelperChoose", {ZOV_MEMBER("adjust", _adjust)}} {}

ArmyHelperChoose::~ArmyHelperChoose() {
    // The table is also a child of adjust and may live on past this destructor, so its two
    // references to this panel are cleared before the panel's own hold is released.
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
    }
    ui::releaseRetained(_tableView);
}

void ArmyHelperChoose::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    // The lambda captures this, so the connection lasts only while the panel is on stage; onExit()
    // clears it.
    _connections.push_back(store.dispatchableChanged.connect([this] { refreshTableView(); }));
    refreshView();
}

void ArmyHelperChoose::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}

bool ArmyHelperChoose::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyHelperChoose::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &ArmyHelperChoose::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyHelperChoose::refreshTableView() {
    // Without a bound adjust no table is made and the call does nothing; a later call tries again.
    if (_tableView == nullptr && _adjust != nullptr) {
        ui::setRetained(_tableView, engine::TableView::create(this, _adjust->getContentSize()));
        const engine::Vec2 at = _adjust->getPosition();
        // The offset is taken from adjust's own position although the table becomes its child:
        // with adjust at (40, 120) the table sits at (7, 5) inside it.
        _tableView->setPosition(engine::Vec2(at.x - kTableOffset.x, at.y - kTableOffset.y));
        _tableView->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _tableView->setTableDelegate(this);
        _adjust->addChild(_tableView);
    }
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

void ArmyHelperChoose::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    GuiManager::instance()->popPanel();
}

engine::Size ArmyHelperChoose::cellSizeForTable(engine::TableView* /*table*/) {
    return kRowSize;
}

unsigned ArmyHelperChoose::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(getLegionData()->getDisMercenaryList().size());
}

engine::TableViewCell* ArmyHelperChoose::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    ArmyMercenarycell* row = nullptr;
    engine::TableViewCell* cell =
        ArmyMercenarycell::listCell(table, idx, ArmyMercenarycell::kDispatch, kCellTag, &row);
    // The row comes back through the last argument; if it stays null, the cell is returned without
    // being filled.
    if (row != nullptr) {
        row->updateBaseInfo();
    }
    return cell;
}
