/*
 * Lists the blocked players in a table that reads straight from ChatManager and keeps no copy of
 * its own. Entering the stage builds or reloads the table and subscribes to blacklist changes;
 * leaving ends the subscription. A row's remove button only changes the store, whose signal then
 * brings the panel back to reload. Rows are recycled, so the player id is written into a row each
 * time it is shown.
 */
#include "BlackNamePanel.h"

#include "ChatManager.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "notifymanager.h"

namespace {
constexpr float kRowWidth = 380.0f;
constexpr float kRowHeight = 80.0f;
}  // namespace

BlackNamePanel::BlackNamePanel()
    : _members{"BlackNamePanel.cpp",
               {
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
               }} {}

BlackNamePanel::~BlackNamePanel() {
    if (_tableView != nullptr) {
        // The table may outlive the panel in its parent: it must not call back here.
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
        ui::releaseRetained(_tableView);
    }
}

void BlackNamePanel::onEnter() {
    CCBIPanel::onEnter();
    // It lists the blacklist as it comes on stage, then follows the store.
    refreshTableView();
    // The callback captures this, so the connection must end in onExit. It also lets every entry
    // connect afresh without a second callback for the same change.
    _changed = ChatManager::signals().blacklistChanged.connect([this] {
        updateBaseInfo();
        refreshTableView();
    });
}

void BlackNamePanel::onExit() {
    _changed.disconnect();
    CCBIPanel::onExit();
}

void BlackNamePanel::refreshTableView() {
    // The table is built once and reused on later entries. It becomes a sibling of adjustLayer,
    // not its child, so the layer must already have a parent; until then nothing is built and a
    // later call tries again.
    if (_tableView == nullptr && _adjustLayer != nullptr && _adjustLayer->getParent() != nullptr) {
        engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize());
        if (table != nullptr) {
            ui::setRetained(_tableView, table);
            table->setDirection(engine::ScrollView::VERTICAL);
            // Index 0 sits at the top, so the list reads downwards in the store's order.
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            // Both nodes share a parent, so the layer's position can be taken over unchanged.
            table->setPosition(_adjustLayer->getPosition());
            table->setTableDelegate(this);
            _adjustLayer->getParent()->addChild(table);
        }
    }
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

void BlackNamePanel::clickClose(engine::Ref*, unsigned) {
    removeFromParentAndCleanup(true);
}

engine::Size BlackNamePanel::cellSizeForTable(engine::TableView*) {
    // Every row has the same size, so 5 blocked players need 5 * 80 = 400 of height.
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned BlackNamePanel::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned>(ChatManager::instance()->getBlackNameNum());
}

// Reuses a spare cell when the table has one and otherwise creates a cell with one row panel under
// kRowTag. If the row panel cannot be created, the cell stays blank and the lookup by tag skips
// the update.
engine::TableViewCell* BlackNamePanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (BlackNameCell* row = ZovGuiManager::createPanelOnly<BlackNameCell>()) {
            row->setTag(kRowTag);
            cell->addChild(row);
        }
    }
    if (auto* row = dynamic_cast<BlackNameCell*>(cell->getChildByTag(kRowTag))) {
        // A recycled cell still holds its former player, so the id is set first and the name is
        // then looked up from it.
        row->setThisId(ChatManager::instance()->getblackIdByIndex(static_cast<int>(idx)));
        row->updateBaseInfo();
    }
    return cell;
}

bool BlackNamePanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler BlackNamePanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &BlackNamePanel::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

BlackNameCell::BlackNameCell()
    : _members{"BlackNamePanel.cpp (BlackNameCell)",
               {
                   ZOV_MEMBER("name", _name),
               }} {}

void BlackNameCell::updateBaseInfo() {
    if (_name != nullptr) {
        _name->setString(ChatManager::instance()->getNameByThisId(_thisId));
    }
}

void BlackNameCell::clickRemove(engine::Ref*, unsigned) {
    // The open list redraws from the store's signal.
    ChatManager::instance()->removeBlcakName(_thisId);
    // The removal can reload the list and rebind this row to another player, so nothing after it
    // reads _thisId.
    notifymanager::instance()->showMsgErrorCode(kRemoved, nullptr, notifymanager::Notify2, 0.0f);
}

bool BlackNameCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler BlackNameCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "clickRemove") {
        return engine::controlHandler(this, &BlackNameCell::clickRemove);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
