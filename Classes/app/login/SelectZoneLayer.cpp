/*
 * Shows the zones of the login cache and turns a choice into the session's zone. On entering,
 * initallitems draws the stored zone on top and builds the grid, whose callbacks read the zone map
 * afresh each time. A touched cell or the default button ends in closeLayer, which looks up
 * _chosenIndex in zonesInGridOrder, stores the zone, drops the connection and removes the screen.
 * The index only has a meaning in that order, so drawing and choosing must both use it.
 */
#include "SelectZoneLayer.h"

#include "CmdHandler.h"
#include "EnterGameLayer.h"
#include "GameState.h"
#include "ZovGuiManager.h"
#include "choosezonecell.h"
#include "engine/core/EngineLog.h"
#include "engine/ui/ControlButton.h"
#include "gameconfig.h"

// Walks the id-sorted map backwards: zones 1, 2 and 5 come out as 5, 2, 1, so grid index 0 is zone
// 5.
std::vector<ZoneData> SelectZoneLayer::zonesInGridOrder() {
    const std::map<int, ZoneData> zones = userLogoManager::instance()->zoneMap();
    std::vector<ZoneData> out;
    out.reserve(zones.size());
    for (auto it = zones.rbegin(); it != zones.rend(); ++it) {
        out.push_back(it->second);
    }
    return out;
}

void SelectZoneLayer::initallitems() {
    gameconfig* flags = gameconfig::instance();
    const int stored = flags->getzone();
    const std::map<int, ZoneData> zones = userLogoManager::instance()->zoneMap();
    // A stored 0 counts as no choice yet: the zone with the lowest id goes into the flags together
    // with its notice id, and no current-zone cell is drawn.
    if (stored != 0) {
        const auto found = zones.find(stored);
        if (found != zones.end()) {
            if (auto* cell = ZovGuiManager::createPanelOnly<choosezonecell>()) {
                cell->setPosition(70.0f, 603.0f);
                addChild(cell);
                cell->setContent(found->first, found->second.name, found->second.state);
                // This cell only displays the current zone, so a touch must not light it up.
                cell->setcanHighLight(false);
                _currentCells.push_back(cell);
            }
        }
        // Its place in grid order; past the last zone when the map lacks it.
        int index = 0;
        // Counts the zones ahead of the stored one: with zones 1, 2 and 5 and 2 stored, it passes
        // 5 and stops at index 1. Were 4 stored, it would end at 3, which closeLayer refuses.
        for (auto it = zones.rbegin(); it != zones.rend() && it->first != stored; ++it) {
            ++index;
        }
        _chosenIndex = index;
    } else if (!zones.empty()) {
        const ZoneData& lowest = zones.begin()->second;
        flags->setzone(zones.begin()->first);
        flags->setNoticeId(lowest.noticeId);
        engine::EngineLog::log("NoticeId %d", lowest.noticeId);
    }
    // Built on the first call only; a later entry keeps the same grid.
    if (_grid == nullptr) {
        _grid = CCGridView::create(this, engine::Size(500.0f, 300.0f));
        _grid->setDirection(engine::ScrollView::VERTICAL);
        _grid->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _grid->setPosition(70.0f, 260.0f);
        _grid->m_gridDelegate = this;
        addChild(_grid, kGridZ);
        _grid->reloadData();
    }
}

void SelectZoneLayer::closeLayer() {
    const std::vector<ZoneData> zones = zonesInGridOrder();
    // The map is read again here, so the index is checked against its present size; the negative
    // test must come before the cast to an unsigned type. A refused index leaves the screen open
    // and the flags untouched.
    if (_chosenIndex < 0 || static_cast<size_t>(_chosenIndex) >= zones.size()) {
        return;
    }
    const ZoneData& zone = zones[static_cast<size_t>(_chosenIndex)];
    gameconfig::instance()->setzone(zone.id);
    gameconfig::instance()->setNoticeId(zone.noticeId);
    // The login screen is told only if it is open, and after the flags hold the new zone, since
    // the call passes none.
    if (ZovGuiManager::getPanel<EnterGameLayer>() != nullptr) {
        EnterGameLayer::setzone();
    }
    CmdHandler::instance()->exitConnect();
    // Null is also the state entergamevisitor requires before it starts a login.
    GameState::set(GameState::Null);
    // Removing may release the screen while its button reports.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

// Closes without choosing: flags and connection stay as they are.
void SelectZoneLayer::onBtnClick(engine::Ref* sender, unsigned) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node != nullptr && node->getTag() == kCloseTag) {
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

// Confirms whatever _chosenIndex holds; even the zone already stored resets the connection.
void SelectZoneLayer::clickDefaultBtn(engine::Ref*, unsigned) {
    closeLayer();
}

unsigned SelectZoneLayer::numberOfCellsInGird(CCGridView*) {
    return static_cast<unsigned>(userLogoManager::instance()->zoneMap().size());
}

void SelectZoneLayer::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    inColumn = 2;
    inRow = 2;
}

engine::Size SelectZoneLayer::cellSizeForGrid(CCGridView*) {
    // Two columns of 250 fill the grid's width of 500.
    return engine::Size(250.0f, 60.0f);
}

void SelectZoneLayer::gridCellAtIndex(CCGridView*, CCGridViewCell* cell, unsigned idx) {
    // A grid cell may come back for another index, so its zone panel is found by tag and refilled
    // instead of being added twice.
    auto* zoneCell = dynamic_cast<choosezonecell*>(cell->getChildByTag(kZoneCellTag));
    if (zoneCell == nullptr) {
        zoneCell = ZovGuiManager::createPanelOnly<choosezonecell>();
        if (zoneCell == nullptr) {
            return;
        }
        zoneCell->setTag(kZoneCellTag);
        zoneCell->ignoreAnchorPointForPosition(false);
        zoneCell->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        zoneCell->setPosition(0.0f, 0.0f);
        cell->addChild(zoneCell);
    }
    const std::vector<ZoneData> zones = zonesInGridOrder();
    // With three zones, index 3 has no zone: its panel is hidden and keeps its old content.
    const bool shown = idx < zones.size();
    zoneCell->setVisible(shown);
    if (shown) {
        zoneCell->setContent(zones[idx].id, zones[idx].name, zones[idx].state);
    }
    if (m_pDefaultBtn != nullptr) {
        m_pDefaultBtn->setVisible(shown);
    }
}

void SelectZoneLayer::gridCellTouched(CCGridView*, CCGridViewCell* cell) {
    // One touch chooses and closes; an index past the last zone is refused by closeLayer.
    _chosenIndex = static_cast<int>(cell->getIdx());
    closeLayer();
}

void SelectZoneLayer::onEnter() {
    CCBIPanel::onEnter();
    initallitems();
    setEventLockMode(EVENT_LOCK_ALL);
}

void SelectZoneLayer::onExit() {
    CCBIPanel::onExit();
    setEventLockMode(EVENT_LOCK_NORMAL);
}

SelectZoneLayer::SelectZoneLayer()
    : _members{"SelectZoneLayer.cpp", {ZOV_MEMBER("m_pDefaultBtn", m_pDefaultBtn)}} {}

bool SelectZoneLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SelectZoneLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "onBtnClick") {
            return engine::controlHandler(this, &SelectZoneLayer::onBtnClick);
        }
        if (selectorName == "clickDefaultBtn") {
            return engine::controlHandler(this, &SelectZoneLayer::clickDefaultBtn);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
