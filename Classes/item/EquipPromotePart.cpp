/*
 * Shows the material picked by `_daoJuId` and turns its campaign stages into table rows.
 * refreshView makes the table once, with this panel as data source and delegate, and the table
 * then calls back here for the row count, the size and the rows. Count, content and touch all read
 * getPassListWithId, so an index means the same stage in all three as long as that list is
 * unchanged. Touching an open stage stores the way back in gamedata before the stage entry is
 * drawn, while back() hands `_thisId` to the forging panel. Both ids have to be set before
 * refreshView, which draws no texts for material 0.
 */
#include "EquipPromotePart.h"

#include "EquipPromote.h"
#include "FeatureScreens.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "ItemDrawing.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "NewEquipDrawing.h"
#include "TableCatalogue.h"
#include "TreasureRoutes.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "mapcopydata.pb.h"

EquipPromotePart::EquipPromotePart()
    : _members{"EquipPromotePart.cpp",
               {ZOV_MEMBER("daojuLabel", _daojuLabel), ZOV_MEMBER("typeLabel", _typeLabel),
                ZOV_MEMBER("desLabel", _desLabel), ZOV_MEMBER("tableSizeLayer", _tableSizeLayer),
                ZOV_MEMBER("iconSprite", _iconSprite), ZOV_MEMBER("nextPinzhiSprite", _nextPinzhiSprite)}} {}

EquipPromotePart::~EquipPromotePart() {
    // Gives up the reference that refreshView took with setRetained; the pointer is still null if
    // no table was ever made.
    ui::releaseRetained(_tableView);
}

bool EquipPromotePart::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EquipPromotePart::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &EquipPromotePart::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void EquipPromotePart::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // A closed stage entry may have changed the attempts the rows show.
    _stageEntryClosed = GamePassInfo::signals().stageEntryClosed.connect([this] { reloadTableView(); });
}

void EquipPromotePart::onExit() {
    // The connected lambda holds a bare `this`, so it is cut before the panel leaves the screen
    // and connected again on the next enter.
    _stageEntryClosed.disconnect();
    CCBIPanel::onExit();
}

void EquipPromotePart::refreshView() {
    if (_tableSizeLayer == nullptr) {
        return;
    }
    // The table is made once and kept for later refreshes. It becomes a sibling of the size layer,
    // so the layer must already have a parent, and its position can be copied over without
    // conversion.
    if (_tableView == nullptr && _tableSizeLayer->getParent() != nullptr) {
        if (engine::TableView* table = engine::TableView::create(this, _tableSizeLayer->getContentSize())) {
            ui::setRetained(_tableView, table);
            table->setTableDelegate(this);
            table->setDirection(engine::ScrollView::VERTICAL);
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            table->ignoreAnchorPointForPosition(false);
            table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            _tableSizeLayer->getParent()->addChild(table);
        }
    }
    // With no material chosen the table may exist by now, but texts and pictures stay as they
    // were.
    if (_daoJuId == 0) {
        return;
    }
    if (_tableView != nullptr) {
        // Position and view size are copied on each refresh, so a layer that was moved or resized
        // takes the table with it; reloadData comes after, to lay the rows out in the new size.
        _tableView->setPosition(_tableSizeLayer->getPosition());
        _tableView->setViewSize(_tableSizeLayer->getContentSize());
        _tableView->reloadData();
    }
    const pb::itemlistdata_data& row = tbx::itemlistdata(_daoJuId);
    item::setPicture(_iconSprite, row.itempic());
    item::setText(_daojuLabel, row.name());
    item::setText(_typeLabel, row.type_name());
    item::setText(_desLabel, row.description());
    // The frame comes from the quality row that the item's `level` points to.
    item::setPicture(_nextPinzhiSprite, tbx::itemlistquality(row.level()).framebig());
}

void EquipPromotePart::reloadTableView() {
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

void EquipPromotePart::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    back();
}

void EquipPromotePart::back() {
    // Going back through the frame's history is tried first; only when that reports false is the
    // forging panel opened by name.
    if (!ui::mainFrame().goBack()) {
        ui::mainFrame().switchTo(EquipPromote::msClassTypeName, false);
    }
    // The item id is handed over after the switch, so the forging panel needs this further refresh
    // to draw that item. Nothing happens if the panel is not registered.
    if (EquipPromote* forge = ZovGuiManager::getPanel<EquipPromote>()) {
        forge->setEquipId(_thisId);
        forge->refreshView();
    }
}

uint32_t EquipPromotePart::stageAt(unsigned idx) const {
    const std::vector<uint32_t> stages = GamePassInfo::instance()->getPassListWithId(_daoJuId);
    // An index past the end gives 0, which tableCellTouched reads as no stage. With stages {101,
    // 102}, index 1 gives 102 and index 2 gives 0.
    return idx < stages.size() ? stages[idx] : 0;
}

engine::Size EquipPromotePart::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

unsigned EquipPromotePart::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(GamePassInfo::instance()->getPassListWithId(_daoJuId).size());
}

engine::TableViewCell* EquipPromotePart::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::EngineLog::log("idx:%d", static_cast<int>(idx));
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    // A dequeued cell still carries the stage row of its earlier use, found by its tag, so a row
    // panel is created only for new cells.
    Panel* row = dynamic_cast<Panel*>(cell->getChildByTag(kStageTag));
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly(kStageRow);
        if (row == nullptr) {
            return cell;
        }
        row->setPosition(0.0f, 0.0f);
        row->setTag(kStageTag);
        cell->addChild(row);
    }
    // Filled on every call, since a reused row would otherwise go on showing the stage it had
    // before scrolling.
    item::treasureRoutes().fillStageRow(row, static_cast<int>(stageAt(idx)), static_cast<int>(idx));
    return cell;
}

void EquipPromotePart::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (cell == nullptr) {
        return;
    }
    const unsigned idx = cell->getIdx();
    engine::EngineLog::log("check idx:%d", static_cast<int>(idx));
    const uint32_t stage = stageAt(idx);
    GamePassInfo* passes = GamePassInfo::instance();
    // A closed stage ends the touch here, before the session data is changed.
    if (stage == 0 || !passes->getPassInfoWithId(stage).isOpen) {
        return;
    }
    Panel* entry = GuiManager::instance()->getOrCreatePanel(kStageEntry);
    if (entry == nullptr) {
        return;
    }
    gamedata* session = gamedata::instance();
    session->setPassPanelName(msClassTypeName);
    session->setDaoJuId(_daoJuId);
    session->setThisId(_thisId);
    // An entry that already hangs somewhere keeps its parent and place; a loose one is centred on
    // this panel, so a 640 wide panel puts it at x 320.
    if (entry->getParent() == nullptr) {
        const engine::Size size = getContentSize();
        entry->setPosition(size.width / 2, size.height / 2);
        addChild(entry);
    }
    const uint32_t chapter = static_cast<uint32_t>(passes->getChapterIdWithpassId(stage));
    // The mode follows the chapter and not the stage: chapter type 3 gives kSweepEntry (1), any
    // other type kNormalEntry (0). Stage and mode are passed before the entry's refresh.
    const bool sweepMode = tbx::mapcopydata().get(chapter).type() == kEliteChapterType;
    mainscreen::featureScreens().enterBattleTipsSetPassId(entry, static_cast<int>(stage),
                                                          sweepMode ? kSweepEntry : kNormalEntry);
    entry->refreshView();
}
