/*
 * Keeps a sorted snapshot of equipment ids and shows it in a table, while the selection lives in
 * NewEquipManager. Entering the panel and a decompose signal both go through startOver, which
 * fetches, sorts, clears the selection and reloads. A touch or a one-key button changes the
 * manager's selection, and refreshView then redraws the same ids at the same scroll position. The
 * table pulls its rows from _equipIds, so a changed list needs a reload. Resolving runs
 * showRecoverResult directly or by way of RecoverComfirm, which looks this panel up and calls it.
 */
#include "RecoverEquipResolve.h"

#include <algorithm>

#include "GuiManager.h"
#include "ItemDrawing.h"
#include "MainFrame.h"
#include "NewEquipList.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "RecoverComfirm.h"
#include "RecoverMayGet.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "notifymanager.h"
#include "zObject.h"

namespace {

// Fills key from the bag's current data. When the bag no longer has the id it returns false and
// leaves key untouched.
bool keyOf(uint64_t id, RecoverEquipResolve::SortKey& key) {
    const zObject* piece = item::bagItem(id);
    if (piece == nullptr) {
        return false;
    }
    key.grade = piece->base().level();
    key.level = piece->info.newequiplv();
    key.baseId = piece->baseid();
    key.thisId = id;
    return true;
}

}  // namespace

RecoverEquipResolve::RecoverEquipResolve()
    : _members{"RecoverEquipResolve.cpp",
               {ZOV_MEMBER("greenSp", _greenSp), ZOV_MEMBER("blueSp", _blueSp),
                ZOV_MEMBER("tableLayer", _tableLayer), ZOV_MEMBER("recoverSp", _recoverSp),
                ZOV_MEMBER("equipLayer", _equipLayer)}} {}

RecoverEquipResolve::~RecoverEquipResolve() {
    ui::releaseRetained(_tableView);
}

// The first differing field decides, and equal keys give false, as std::sort requires. Grade 2 at
// level 9 comes before grade 3 at level 1; with grade and level equal, base id 500 comes before
// 400.
bool RecoverEquipResolve::keyBefore(const SortKey& x, const SortKey& y) {
    if (x.grade != y.grade) {
        return x.grade < y.grade;
    }
    if (x.level != y.level) {
        return x.level < y.level;
    }
    if (x.baseId != y.baseId) {
        return x.baseId > y.baseId;
    }
    // The unique ids as 64-bit numbers: the low 32 bits of their difference
    // order no cycle-free way once ids lie 2^31 apart.
    return x.thisId > y.thisId;
}

bool RecoverEquipResolve::equiplistsort(uint64_t a, uint64_t b) {
    SortKey x;
    SortKey y;
    // A piece gone from the bag gives false in both directions, so it looks equal to every other
    // piece. That is no valid order for std::sort on a mixed list, which is why sortEquipIds sets
    // such ids apart first.
    return keyOf(a, x) && keyOf(b, y) && keyBefore(x, y);
}

void RecoverEquipResolve::sortEquipIds(std::vector<uint64_t>& ids) {
    if (ids.size() < 2) {
        return;
    }
    // One bag look-up per piece; the gone ones keep their order behind.
    std::vector<SortKey> held;
    std::vector<uint64_t> gone;
    held.reserve(ids.size());
    for (uint64_t id : ids) {
        SortKey key;
        if (keyOf(id, key)) {
            held.push_back(key);
        } else {
            gone.push_back(id);
        }
    }
    std::sort(held.begin(), held.end(), keyBefore);
    // Writes back in place: held and gone together have exactly ids.size() entries, so the index
    // stays in range. For {A, B, C} with B gone and C ordered before A, the result is {C, A, B}.
    size_t at = 0;
    for (const SortKey& key : held) {
        ids[at++] = key.thisId;
    }
    for (uint64_t id : gone) {
        ids[at++] = id;
    }
}

bool RecoverEquipResolve::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RecoverEquipResolve::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    using Button = void (RecoverEquipResolve::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, static_cast<Button>(&RecoverEquipResolve::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RecoverEquipResolve::onCreate() {
    CCBIPanel::onCreate();
    NewEquipManager::instance()->setPanelUsage(NEWEQUIP_RECOVER);
    // The test on _tableView keeps a second call from adding another table. If the placeholder
    // node or its parent is missing, no table is made, and startOver and refreshView then skip
    // their reload.
    if (_tableView == nullptr && _tableLayer != nullptr && _tableLayer->getParent() != nullptr) {
        engine::TableView* table = engine::TableView::create(this, _tableLayer->getContentSize());
        if (table != nullptr) {
            table->setTableDelegate(this);
            table->setDirection(engine::ScrollView::VERTICAL);
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            // The table becomes a sibling of the placeholder, not its child, so the placeholder's
            // position can be copied unchanged.
            table->setPosition(_tableLayer->getPosition());
            _tableLayer->getParent()->addChild(table);
            ui::setRetained(_tableView, table);
        }
    }
}

void RecoverEquipResolve::onEnter() {
    CCBIPanel::onEnter();
    // Paired with the disconnect in onExit: the lambda captures this, and the signal is meant to
    // reach the panel only while it is entered.
    _decomposed = Package::signals().equipDecomposed.connect([this] { resetAfterRecover(); });
    startOver();
}

void RecoverEquipResolve::onExit() {
    _decomposed.disconnect();
    CCBIPanel::onExit();
}

// Replaces the ids only. The table still shows the old rows until reloadData runs, so a caller has
// to follow up with it, as startOver does.
void RecoverEquipResolve::getEquipList() {
    _equipIds = NewEquipManager::instance()->getEquipRecoverList();
    sortEquipIds(_equipIds);
}

void RecoverEquipResolve::resetSelection() {
    // The manager's map and both flags are cleared together. A flag left on would make the next
    // press of its button deselect instead of select.
    NewEquipManager::instance()->resetSelectedMap();
    _blueOn = false;
    _greenOn = false;
    item::setShown(_greenSp, false);
    item::setShown(_blueSp, false);
}

// Virtual, so a subclass can change what follows a decompose without touching the signal
// connection.
void RecoverEquipResolve::resetAfterRecover() {
    startOver();
}

void RecoverEquipResolve::startOver() {
    getEquipList();
    resetSelection();
    if (_tableView != nullptr) {
        // Comes last so that the rows are rebuilt from the new ids and the emptied selection.
        _tableView->reloadData();
    }
}

void RecoverEquipResolve::refreshView() {
    if (_tableView == nullptr) {
        return;
    }
    // Saved and put back without animation, so the list stays where the player scrolled it when a
    // touch only changes a selection.
    const engine::Vec2 offset = _tableView->getContentOffset();
    _tableView->reloadData();
    _tableView->setContentOffset(offset, false);
}

// Reached from two places: tag 3 below when no blue piece is selected, and the confirmed warning
// in RecoverComfirm.
void RecoverEquipResolve::showRecoverResult() {
    RecoverMayGet::showOnTopLayer();
    NewEquipManager::instance()->checkEquipRecover();
}

void RecoverEquipResolve::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        buttonCallback(node->getTag());
    }
}

void RecoverEquipResolve::buttonCallback(int tag) {
    NewEquipManager* store = NewEquipManager::instance();
    switch (tag) {
        case 1:
            ui::mainFrame().goBack();
            store->clearSelectedMap();
            break;
        case 2:
            // The flag flips first and its new value is passed on: the first press sends true to
            // select, the second false to deselect.
            _blueOn = !_blueOn;
            item::setShown(_blueSp, _blueOn);
            store->oneKeyBlueEquip(_blueOn);
            refreshView();
            break;
        case 4:
            _greenOn = !_greenOn;
            item::setShown(_greenSp, _greenOn);
            store->oneKeyGreenEquip(_greenOn);
            refreshView();
            break;
        case 3:
            // An empty selection gives only a notice, one without blue pieces previews at once,
            // and any other asks first. The 1 passed to showWithType has no effect for equipment.
            if (!store->selectItemNums()) {
                notifymanager::instance()->showmsg(kNothingChosen, notifymanager::Notify2, 0.0f);
            } else if (!store->hasBlueEquipWithSelected()) {
                showRecoverResult();
            } else {
                RecoverComfirm::showWithType(RECOVER_EQUIP, 1);
            }
            break;
        default:
            break;
    }
}

engine::Size RecoverEquipResolve::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(588.0f, 137.0f);
}

unsigned RecoverEquipResolve::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(_equipIds.size());
}

engine::TableViewCell* RecoverEquipResolve::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table != nullptr ? table->dequeueCell() : nullptr;
    NewEquipListCell* row = nullptr;
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        row = ZovGuiManager::createPanelOnly<NewEquipListCell>();
        if (row != nullptr) {
            row->setTag(kRowTag);
            cell->addChild(row);
        }
    } else {
        // A reused cell already carries its row, found by the tag given at creation. That row
        // still shows its former piece, so the id and content are set again below for new and
        // reused rows alike.
        row = dynamic_cast<NewEquipListCell*>(cell->getChildByTag(kRowTag));
    }
    if (row != nullptr && idx < _equipIds.size()) {
        row->setThisId(_equipIds[idx]);
        row->updateBaseInfo();
        row->setRecoverMode();
    }
    return cell;
}

void RecoverEquipResolve::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    const auto* row =
        cell != nullptr ? dynamic_cast<NewEquipListCell*>(cell->getChildByTag(kRowTag)) : nullptr;
    if (row == nullptr) {
        return;
    }
    // The id is taken from the touched row itself, so no index into _equipIds is needed.
    NewEquipManager::instance()->selectItemWithId(row->getThisId());
    refreshView();
}
