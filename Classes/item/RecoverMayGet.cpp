/*
 * Shows what recycling would return and turns a confirm into the matching request. An opener puts
 * the panel on the top layer with an empty list; the bag's preview signals, connected while the
 * panel is on stage, then replace the items and the preview type together and reload the grid. The
 * type decides what a confirm sends, and the grid reads its cells from the same item list that the
 * touch tracker looks up.
 */
#include "RecoverMayGet.h"

#include "GuiManager.h"
#include "MonsterCardManager.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "TopUILayerBase.h"
#include "engine/core/EngineLog.h"
#include "engine/input/Touch.h"
#include "engine/ui/UiHandlers.h"

RecoverMayGet::RecoverMayGet() : _members{"RecoverMayGet.cpp", {ZOV_MEMBER("tableLayer", _tableLayer)}} {
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

RecoverMayGet::~RecoverMayGet() {
    ui::releaseRetained(_gridView);
}

RecoverMayGet* RecoverMayGet::showOnTopLayer() {
    GuiManager* gui = GuiManager::instance();
    Panel* made = gui->getOrCreatePanel(msClassTypeName);
    // The manager returns a plain Panel, so the type name is compared before the unchecked cast
    // below.
    if (made == nullptr || made->getTypeName() != msClassTypeName) {
        return nullptr;
    }
    auto* preview = static_cast<RecoverMayGet*>(made);
    // A panel that already has a parent is on show: it keeps its items and type and is not added a
    // second time.
    if (preview->getParent() == nullptr) {
        // A fresh showing waits for its own reply.
        preview->reload(kNoPreview, {});
        // close() leaves the lock at normal and the constructor does not run again for a reused
        // panel, so the full lock is set on each fresh showing.
        preview->setEventLockMode(engine::Node::EVENT_LOCK_ALL);
        preview->show(gui->getTopUILayer(), true);
    }
    return preview;
}

RecoverMayGet* RecoverMayGet::showForSellingCards() {
    RecoverMayGet* preview = showOnTopLayer();
    if (preview != nullptr) {
        // Asked for after the showing, because the reply is heard only through the connections
        // made in onEnter.
        MonsterCardManager::instance()->getSellCardsItem();
    }
    return preview;
}

bool RecoverMayGet::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RecoverMayGet::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    using Button = void (RecoverMayGet::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, static_cast<Button>(&RecoverMayGet::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RecoverMayGet::onCreate() {
    CCBIPanel::onCreate();
    layoutView();
}

void RecoverMayGet::onEnter() {
    CCBIPanel::onEnter();
    // Emptied first so that entering again leaves one connection per signal; a second one would
    // reload the grid twice for each reply.
    _previews.clear();
    _previews.push_back(Package::signals().cardsRecyclePreviewed.connect(
        [this](const equip::ResponsePreCardCmd& preview) { reloadData(preview); }));
    _previews.push_back(Package::signals().equipRecyclePreviewed.connect(
        [this](const equip::ResponsePreEquipCmd& preview) { reloadEquipData(preview); }));
    refreshView();
}

void RecoverMayGet::onExit() {
    // The handlers capture this panel, so they are dropped as it leaves the stage.
    _previews.clear();
    CCBIPanel::onExit();
}

void RecoverMayGet::layoutView() {
    // Made once and kept across showings. Without a table layer it stays null, which reload()
    // allows for.
    if (_gridView == nullptr) {
        ui::setRetained(_gridView, item::makeReturnsGrid(_tableLayer, this));
    }
}

void RecoverMayGet::reload(int type, std::vector<EquipItem> items) {
    _previewType = type;
    _items = std::move(items);
    // The grid asks back for its cell count and contents, so the type and items must already be
    // the new ones here.
    if (_gridView != nullptr) {
        _gridView->reloadData();
    }
}

void RecoverMayGet::reloadData(const equip::ResponsePreCardCmd& preview) {
    reload(kCardsPreview, item::pairReturns(preview.item(), preview.number()));
}

void RecoverMayGet::reloadEquipData(const equip::ResponsePreEquipCmd& preview) {
    reload(kEquipPreview, item::pairReturns(preview.item(), preview.number()));
}

void RecoverMayGet::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        buttonCallback(node->getTag());
    }
}

void RecoverMayGet::buttonCallback(int tag) {
    // Tag 1 leaves the equipment selection as it was; every other tag counts as a confirm.
    if (tag == 1) {
        close();
        return;
    }
    if (_previewType == kCardsPreview) {
        MonsterCardManager::instance()->sendMsgToSellCards();
    } else if (_previewType == kEquipPreview) {
        NewEquipManager::instance()->recoverEquip();
    }
    // Runs after recoverEquip, so the selection is still there when that is called, and also for
    // cards or when no reply has come.
    NewEquipManager::instance()->clearSelectedMap();
    close();
}

void RecoverMayGet::close() {
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    // Last step, since removal may free the panel: no member may be touched after it, here or in
    // the callers.
    removeFromParentAndCleanup(true);
}

engine::Size RecoverMayGet::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

void RecoverMayGet::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    item::fillReturnCell(cell, _items, idx);
}

unsigned RecoverMayGet::numberOfCellsInGird(CCGridView* /*grid*/) {
    return static_cast<unsigned>(_items.size());
}

void RecoverMayGet::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    inColumn = kCellsPerLine;
    inRow = kCellsPerLine;
}

void RecoverMayGet::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    // Only logs; the information popup is opened on release, in gridCellTouchUnHighlight.
    engine::EngineLog::log("gridCellTouched check idx:%d",
                           cell != nullptr ? static_cast<int>(cell->getIdx()) : -1);
}

void RecoverMayGet::gridCellTouchHighlight(CCGridView* /*grid*/, CCGridViewCell* cell, engine::Touch* touch) {
    _touch.press(_items, cell);
    if (cell != nullptr && touch != nullptr) {
        if (engine::Node* head = cell->getChildByTag(1)) {
            _touchPoint = head->convertToNodeSpace(touch->getLocation());
        }
    }
}

void RecoverMayGet::gridCellTouchUnHighlight(CCGridView* /*grid*/, CCGridViewCell* cell,
                                             engine::Touch* /*touch*/) {
    _touch.release(cell);
}
