/*
 * Shows the guild's mercenaries for hire, one row for each entry of getMercenaryList(). Entering
 * the stage subscribes to hireListChanged and then fills the table through refreshView(); both
 * paths end in updataBaseInfo(), which sorts the list, creates the table if needed and reloads it.
 * The table calls back into this panel for its row count, size and cells, which are read from the
 * store at that moment.
 */
#include "ArmyHelperHire.h"

#include "ArmyMercenarycell.h"
#include "GuiManager.h"
#include "LegionData.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"

namespace {

const engine::Size kRowSize(589.0f, 137.0f);
const engine::Vec2 kTableOffset(35.0f, 115.0f);

}  // namespace

ArmyHelperHire::ArmyHelperHire() : _members{"Classes/ArmyHelperHire", {ZOV_MEMBER("adjust", _adjust)}} {}

ArmyHelperHire::~ArmyHelperHire() {
    // Clears the table's references to this panel first, since adjust may keep the table alive
    // after the panel lets go of it.
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
    }
    ui::releaseRetained(_tableView);
}

void ArmyHelperHire::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.hireListChanged.connect([this] {
        // Only the open panel of this class follows the list.
        if (ZovGuiManager::getPanel<ArmyHelperHire>() == this) {
            updataBaseInfo();
        }
    }));
    // This first fill skips the open-panel check made in the signal handler, so the table is
    // filled on entry whatever getPanel() returns.
    refreshView();
}

void ArmyHelperHire::onExit() {
    // The handler captures this; dropping the connection here keeps a later signal from reaching a
    // panel that is off stage.
    _connections.clear();
    CCBIPanel::onExit();
}

bool ArmyHelperHire::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyHelperHire::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &ArmyHelperHire::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyHelperHire::updataBaseInfo() {
    // Sorting comes before the reload, so that the rows are built from the list in its new order.
    getLegionData()->sortMerListByfight(0);
    if (_tableView == nullptr && _adjust != nullptr) {
        ui::setRetained(_tableView, engine::TableView::create(this, _adjust->getContentSize()));
        const engine::Vec2 at = _adjust->getPosition();
        // With adjust at (40, 120) the table sits at (5, 5) inside it, because it becomes a child
        // of the node whose position is used here.
        _tableView->setPosition(engine::Vec2(at.x - kTableOffset.x, at.y - kTableOffset.y));
        // Puts index 0, the first entry after sorting, at the top.
        _tableView->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _tableView->setTableDelegate(this);
        _adjust->addChild(_tableView);
    }
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

void ArmyHelperHire::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    GuiManager::instance()->popPanel();
}

engine::Size ArmyHelperHire::cellSizeForTable(engine::TableView* /*table*/) {
    return kRowSize;
}

unsigned ArmyHelperHire::numberOfCellsInTableView(engine::TableView* /*table*/) {
    // Read live at each reload, so an empty list gives a table without rows.
    return static_cast<unsigned>(getLegionData()->getMercenaryList().size());
}

engine::TableViewCell* ArmyHelperHire::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    ArmyMercenarycell* row = nullptr;
    engine::TableViewCell* cell =
        ArmyMercenarycell::listCell(table, idx, ArmyMercenarycell::kHire, kCellTag, &row);
    // A null row leaves the cell unfilled, but the cell is still handed to the table.
    if (row != nullptr) {
        row->updateBaseInfo();
    }
    return cell;
}
