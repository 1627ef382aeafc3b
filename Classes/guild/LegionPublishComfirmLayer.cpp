/*
 * Shows the details and possible drops of one dungeon and sends the publish request when
 * confirmed. showLegionPublishComfirmLayer adds the panel and passes the list position to
 * updateLayer, which stores the dungeon id and the drop list and reloads the grid. The grid then
 * asks this panel for its cell count, sizes and contents, all taken from that stored list.
 * buttonCallback later sends the stored id, so the position is not resolved a second time.
 */
#include "LegionPublishComfirmLayer.h"

#include "BattleEndCell.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "GuildFB_main.pb.h"
#include "GuildUi.h"
#include "LegionPublishCell.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "union_fb.pb.h"

namespace {

const engine::Size kCellSize(116.0f, 116.0f);
constexpr unsigned kColumns = 4;
constexpr unsigned kRows = 4;

}  // namespace

// Only a newly added panel is filled; when one is already up it is returned with the dungeon it
// showed before, and the position is ignored. The result is null if the added panel is not of this
// type.
LegionPublishComfirmLayer* LegionPublishComfirmLayer::showLegionPublishComfirmLayer(unsigned position) {
    bool added = false;
    auto* layer = dynamic_cast<LegionPublishComfirmLayer*>(guild::addCentred(msClassTypeName, &added));
    if (layer != nullptr && added) {
        layer->updateLayer(static_cast<int>(position));
    }
    return layer;
}

// The quoted names are the keys by which layout nodes are matched to the fields, so an odd
// spelling such as "hardLaebl" is part of the key and cannot be changed here alone.
LegionPublishComfirmLayer::LegionPublishComfirmLayer()
    : _members{"legionpublishcomfirmlayer",
               {ZOV_MEMBER("itemListBkg", _itemListBkg), ZOV_MEMBER("battleNameLabel", _battleNameLabel),
                ZOV_MEMBER("hardLaebl", _hardLabel), ZOV_MEMBER("nodeNumLabel", _nodeNumLabel),
                ZOV_MEMBER("lastTimeLabel", _lastTimeLabel), ZOV_MEMBER("fightNumLabel", _fightNumLabel),
                ZOV_MEMBER("joinNumLabel", _joinNumLabel), ZOV_MEMBER("activeCastLabel", _activeCastLabel)}} {
}

// The grid calls back through plain pointers to this panel, so both are cleared before the panel's
// own hold on the grid is released; the grid may live on while something else retains it.
LegionPublishComfirmLayer::~LegionPublishComfirmLayer() {
    if (_grid != nullptr) {
        _grid->m_gridDataSource = nullptr;
        _grid->m_gridDelegate = nullptr;
    }
    ui::releaseRetained(_grid);
}

void LegionPublishComfirmLayer::onCreate() {
    CCBIPanel::onCreate();
    // Created once, and only if the layout supplied the background node, whose size the grid
    // takes. Without that node _grid stays null, which is why its other uses test it.
    if (_grid == nullptr && _itemListBkg != nullptr) {
        ui::setRetained(_grid, CCGridView::create(this, _itemListBkg->getContentSize()));
        _grid->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _grid->ignoreAnchorPointForPosition(false);
        _grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        _grid->setPosition(engine::Vec2(0.0f, 0.0f));
        _grid->m_gridDelegate = this;
        _itemListBkg->addChild(_grid);
    }
}

// The event lock taken here is given back in onExit, so the two have to stay paired.
void LegionPublishComfirmLayer::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    if (_grid != nullptr) {
        _grid->m_gridDelegate = this;  // the grid drops it when it leaves the screen
    }
}

void LegionPublishComfirmLayer::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

bool LegionPublishComfirmLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Connects the layout's "buttonCallback" selector to the method; the tag of the pressed button
// then tells the buttons apart.
engine::ControlHandler LegionPublishComfirmLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &LegionPublishComfirmLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LegionPublishComfirmLayer::updateLayer(int position) {
    _cellIndex = position;
    const LegionBattleInfo* base =
        position >= 0 ? getLegionData()->getBaseBattleInfoByIndex(static_cast<unsigned>(position)) : nullptr;
    if (base == nullptr) {
        return;
    }
    _copyId = static_cast<int>(base->id);
    // A copy of the rewards, which the grid callbacks index later; it has to be in place before
    // reloadData asks for the number of cells.
    _dropList = base->rewardList;
    const pb::GuildFB_main_main& row = tbx::GuildFB_main().get(base->id);
    guild::setText(_battleNameLabel, row.name());
    guild::setText(_hardLabel, std::to_string(row.difficulty()));
    guild::setText(_nodeNumLabel, std::to_string(row.levelnum()));
    guild::setText(_fightNumLabel, std::to_string(row.suggestfightpoint()));
    guild::setText(_joinNumLabel, std::to_string(row.suggestperson()));
    guild::setText(_activeCastLabel, std::to_string(row.huoyueneed()));
    guild::setText(_lastTimeLabel, LegionPublishCell::durationText(row.time()));
    if (_grid != nullptr) {
        _grid->reloadData();
    }
}

// Tag 2 sends the publish request and leaves the panel open; tags 1 and 3 close it without
// sending. A sender that is not a node counts as tag 0 and does nothing.
void LegionPublishComfirmLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag == 2) {
        union_fb::union_copy_publish publish;
        publish.set_copy_id(static_cast<uint32_t>(_copyId));
        CmdHandler::instance()->send_protomsg(publish);
    } else if (tag == 1 || tag == 3) {
        GuiManager::instance()->popPanel(this);
    }
}

engine::Size LegionPublishComfirmLayer::cellSizeForGrid(CCGridView* /*grid*/) {
    return kCellSize;
}

unsigned LegionPublishComfirmLayer::numberOfCellsInGird(CCGridView* /*grid*/) {
    return static_cast<unsigned>(_dropList.size());
}

void LegionPublishComfirmLayer::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    inColumn = kRows;
    inRow = kColumns;
}

// Grid cells are reused, so the item panel is created only for a cell that has none under kCellTag
// and is otherwise just refilled. If creation fails the cell stays empty.
void LegionPublishComfirmLayer::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    auto* item = dynamic_cast<BattleEndCell*>(cell->getChildByTag(kCellTag));
    if (item == nullptr) {
        item = ZovGuiManager::createPanelOnly<BattleEndCell>();
        if (item == nullptr) {
            return;
        }
        item->setContentSize(engine::Size(0.0f, 0.0f));
        item->setTouchEnabled(false);
        item->setPosition(engine::Vec2(0.0f, 0.0f));
        cell->addChild(item, 0, kCellTag);
    }
    // Runs for new and reused items alike, since a reused one still shows the reward of its former
    // index.
    if (idx < _dropList.size()) {
        item->updateCell(_dropList[idx].itemId, _dropList[idx].itemNum);
    }
}
