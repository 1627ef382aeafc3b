/*
 * Runs the guild-dungeon screen and holds the two openers of the stage popups. On entry it asks
 * the server for the instance list, shows what the store already holds, and redraws when the
 * store's signals fire. Selecting an instance, by default or by touching a row, goes through
 * updateBattle, which draws the map and stores _selectedCopyId and _selectedInstanceId;
 * mapClickCall, enterTreaMap and askFor read those two fields, so updateBattle has to run before
 * them. _selectedIndex names the instance on the map and _highlightIndex the marked row. The table
 * reads its rows straight from the guild store.
 */
#include "LegionBattleLayer.h"

#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "GuildFB_main.pb.h"
#include "GuildFB_settings.pb.h"
#include "GuildUi.h"
#include "LegionBattleCell.h"
#include "LegionData.h"
#include "LegionPublishLayer.h"
#include "LegionRuleLayer.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "union_fb.pb.h"

namespace {

const engine::Size kRowSize(546.0f, 140.0f);
constexpr const char* kNoDungeon = "尚无副本";
constexpr const char* kMarkerLayout = "UI_juntuanselect";

// Texts of at most 1023 bytes, as every label of the screen.
template <class... Args>
std::string format(const char* pattern, Args... args) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

void centre(engine::Node* panel) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // With the anchor at the middle and no longer ignored, the position means the panel's centre:
    // a visible area of 960 by 640 puts it at (480, 320).
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
}

}  // namespace

LegionStageEntry* LegionStageEntry::show(int levelId, int copyId, uint64_t instanceId) {
    GuiManager* gui = GuiManager::instance();
    Panel* panel = gui->getOrCreatePanel(kPanelName);
    // The popup is both a panel and a LegionStageEntry, so this casts across: panel serves the GUI
    // calls and entry the fill, both on one object. A null panel also ends up null here.
    auto* entry = dynamic_cast<LegionStageEntry*>(panel);
    if (entry == nullptr) {
        return nullptr;
    }
    if (panel->getParent() != nullptr) {
        return entry;  // already open: a second stage press changes nothing
    }
    centre(panel);
    gui->addPanel(panel);
    entry->updateLayer(levelId, copyId, instanceId);
    return entry;
}

LegionStageEntry* LegionStageEntry::showTreasure(int levelId, int copyId, uint64_t instanceId) {
    auto* entry = dynamic_cast<LegionStageEntry*>(guild::addCentred(kTreasurePanelName));
    if (entry != nullptr) {
        entry->updateLayer(levelId, copyId, instanceId);
    }
    return entry;
}

LegionBattleLayer* LegionBattleLayer::showLegionBattleLayer() {
    GuiManager* gui = GuiManager::instance();
    auto* layer = dynamic_cast<LegionBattleLayer*>(gui->getOrCreatePanel(msClassTypeName));
    if (layer == nullptr) {
        return nullptr;
    }
    centre(layer);
    layer->updateLayer(false);
    gui->pushPanel(layer, true, nullptr);  // the screens beneath stay shown
    return layer;
}

LegionBattleLayer::LegionBattleLayer()
    : _members{"legionbattlelayer",
               {ZOV_MEMBER("battleMapNode", _battleMapNode), ZOV_MEMBER("mapNameLabel", _mapNameLabel),
                ZOV_MEMBER("fightNumLabel", _fightNumLabel), ZOV_MEMBER("noMapListTip", _noMapListTip),
                ZOV_MEMBER("MapListBkg", _mapListBkg), ZOV_MEMBER("TreaBattleBkg", _treaBattleBkg),
                ZOV_MEMBER("treaMapIcon", _treaMapIcon), ZOV_MEMBER("loadDataTip", _loadDataTip)}} {}

LegionBattleLayer::~LegionBattleLayer() {
    // The table holds this object as its data source and delegate and is also a child of
    // _mapListBkg, so it can outlive the release below; clearing both first keeps it from calling
    // into a destroyed screen.
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
    }
    ui::releaseRetained(_tableView);
}

bool LegionBattleLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LegionBattleLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "mapClickCall") {
            return engine::controlHandler(this, &LegionBattleLayer::mapClickCall);
        }
        if (selectorName == "buttonCallBack") {
            return engine::controlHandler(this, &LegionBattleLayer::buttonCallBack);
        }
        if (selectorName == "enterTreaMap") {
            return engine::controlHandler(this, &LegionBattleLayer::enterTreaMap);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LegionBattleLayer::onCreate() {
    CCBIPanel::onCreate();
    // Needs _mapListBkg bound by the layout; without it there is no list and reloadTable does
    // nothing. The null test on _tableView keeps a second call from adding another table.
    if (_tableView == nullptr && _mapListBkg != nullptr) {
        ui::setRetained(_tableView, engine::TableView::create(this, _mapListBkg->getContentSize()));
        _tableView->setDirection(engine::ScrollView::VERTICAL);
        _tableView->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _tableView->ignoreAnchorPointForPosition(false);
        _tableView->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        _tableView->setPosition(engine::Vec2(0.0f, 0.0f));
        _tableView->setTableDelegate(this);
        _mapListBkg->addChild(_tableView);
    }
}

void LegionBattleLayer::onEnter() {
    CCBIPanel::onEnter();
    CmdHandler::instance()->send_protomsg(union_fb::union_copy());
    setEventLockMode(EVENT_LOCK_ALL);
    // Both map areas start hidden; selectDefaultCopy shows one of them if the store already has
    // the selected instance, and otherwise they wait for copiesChanged.
    guild::setShown(_treaBattleBkg, false);
    guild::setShown(_battleMapNode, false);
    selectDefaultCopy();
    LegionData::Signals& store = LegionData::signals();
    // The order counts: updateLayer hides _treaBattleBkg, and selectDefaultCopy shows it again
    // through updateBattle when the instance is a treasure hunt.
    _connections.push_back(store.copiesChanged.connect([this](bool rebuilt) {
        updateLayer(rebuilt);
        selectDefaultCopy();
        hidenLoadTip();
    }));
    _connections.push_back(store.copyPublished.connect([this] { updateLayer(true); }));
}

void LegionBattleLayer::onExit() {
    // Emptied on exit because onEnter appends two connections each time; they would pile up over
    // repeated visits, and their callbacks use this screen.
    _connections.clear();
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void LegionBattleLayer::updateLayer(bool reset) {
    LegionData* store = getLegionData();
    const unsigned n = store->getLegionBattleSize();
    guild::setShown(_treaBattleBkg, false);
    if (n > 0) {
        if (const LegionCopyInfo* inst = store->getCopyInfoByIndex(_selectedIndex)) {
            guild::setText(_fightNumLabel,
                           format("您的可挑战次数：%d", static_cast<int>(inst->leftJoinTime)));
            guild::setText(_mapNameLabel, tbx::GuildFB_main().get(inst->copyId).name());
        }
    } else {
        guild::setText(_mapNameLabel, kNoDungeon);
    }
    guild::setShown(_noMapListTip, n == 0);
    guild::setShown(_mapListBkg, n > 0);
    reloadTable(!reset);
}

void LegionBattleLayer::reloadTable(bool keepOffset) {
    if (_tableView == nullptr) {
        return;
    }
    // Without the flag the list starts from the top again, unless it holds
    // the same rows as before (a touched row only moves the highlight).
    const engine::Vec2 offset = _tableView->getContentOffset();
    const unsigned before = _shownRows;
    // The offset is read before reloadData because the reload may move it, and _shownRows is
    // updated after it. With 5 rows before and after, the offset is put back even when keepOffset
    // is false; going from 5 to 6 it is not.
    _tableView->reloadData();
    _shownRows = _tableView->getNumberOfCells();
    if (keepOffset || before == _shownRows) {
        _tableView->setContentOffset(offset);
    }
}

void LegionBattleLayer::selectDefaultCopy() {
    LegionData* store = getLegionData();
    const unsigned n = store->getLegionBattleSize();
    // An index left over from a longer list, such as 2 when two instances remain, ends here with
    // the map untouched.
    if (n == 0 || _selectedIndex < 0 || static_cast<unsigned>(_selectedIndex) >= n) {
        return;
    }
    updateBattle(_selectedIndex);
    const LegionCopyInfo* inst = store->getCopyInfoByIndex(_selectedIndex);
    // Only an instance below 100 percent is signed up for; unlike askFor, nothing is sent for a
    // cleared one.
    if (inst != nullptr && inst->finishPercent <= 99) {
        union_fb::union_copy_sign sign;
        sign.set_id(inst->instanceId);
        CmdHandler::instance()->send_protomsg(sign);
    }
}

void LegionBattleLayer::hidenLoadTip() {
    guild::setShown(_loadDataTip, false);
}

void LegionBattleLayer::updateBattle(int index) {
    LegionData* store = getLegionData();
    const LegionCopyInfo* inst = store->getCopyInfoByIndex(index);
    if (inst == nullptr) {
        guild::setShown(_treaBattleBkg, false);
        guild::setShown(_battleMapNode, false);
        guild::setText(_mapNameLabel, kNoDungeon);
        return;
    }
    const LegionBattleInfo* base = store->getBaseBattleInfo(inst->copyId);
    guild::setShown(_treaBattleBkg, false);
    guild::setShown(_battleMapNode, false);
    _selectedCopyId = static_cast<int>(inst->copyId);
    _selectedInstanceId = inst->instanceId;
    const pb::GuildFB_main_main& row = tbx::GuildFB_main().get(inst->copyId);
    // Both areas were hidden above, so this branch decides which single one returns. Type 1 is the
    // stage map; another type, or no base data, takes the single picture.
    if (base != nullptr && base->type == 1) {
        guild::setShown(_battleMapNode, true);
        for (int stage = 1; stage <= kStages && _battleMapNode != nullptr; ++stage) {
            engine::Node* node = _battleMapNode->getChildByTag(stage);
            if (node == nullptr) {
                continue;
            }
            // The old marker goes before the skips below, so a redraw does not stack a second one
            // and a stage that reached 100 loses its marker.
            if (engine::Node* marker = node->getChildByTag(kMarkerTag)) {
                marker->removeFromParent();
            }
            // Stage 1 takes settings row 11 and stage 9 row 19; the row's name is the frame for
            // the icon.
            const std::string frame = tbx::GuildFB_settings().get(static_cast<uint32_t>(stage + 10)).name();
            ui::showFrame(dynamic_cast<engine::Sprite*>(node->getChildByTag(kStageIconTag)), frame);
            if (static_cast<size_t>(stage) > inst->nodeInfoMap.size()) {
                continue;  // no level info: the label as the layout has it, no marker
            }
            auto level = inst->nodeInfoMap.begin();
            // Stages are matched by position, not by id: button 3 shows the third entry of
            // nodeInfoMap. The size test above keeps the advance inside the map.
            std::advance(level, stage - 1);
            const uint32_t percent = level->second.finishPercent;
            auto* label = dynamic_cast<engine::LabelTTF*>(node->getChildByTag(kStageLabelTag));
            if (label == nullptr) {
                continue;
            }
            label->setString(format("%d%%", static_cast<int>(percent)));
            if (percent == 100) {
                continue;
            }
            engine::AnimationManager* manager = nullptr;
            AnimateNode* marker = AnimateActionManager::instance()->createAniNode(
                kMarkerLayout, AnimateNode::msClassTypeName, &manager);
            if (marker == nullptr) {
                continue;
            }
            // The manager comes back through createAniNode's last argument and is handed to the
            // marker before its animation starts.
            marker->setAniManager(manager);
            marker->runAutoAnimate(0.0f);
            marker->setTag(kMarkerTag);
            const engine::Size size = node->getContentSize();
            marker->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
            node->addChild(marker);
        }
    } else {
        guild::setShown(_treaBattleBkg, true);
        ui::showFrame(_treaMapIcon, tbx::GuildFB_main().get(static_cast<uint32_t>(_selectedCopyId)).artui());
    }
    guild::setText(_mapNameLabel, row.name());
    guild::setText(_fightNumLabel, format("您的可挑战次数：%d", static_cast<int>(inst->leftJoinTime)));
}

void LegionBattleLayer::askFor(uint32_t finishPercent) const {
    // Both messages use the ids stored by updateBattle, so the caller has to select first, and the
    // percentage passed in must belong to that same instance.
    if (finishPercent == 100) {
        union_fb::union_copy_share_list share;
        share.set_id(_selectedInstanceId);
        share.set_copy_id(static_cast<uint32_t>(_selectedCopyId));
        CmdHandler::instance()->send_protomsg(share);
        return;
    }
    union_fb::union_copy_sign sign;
    sign.set_id(_selectedInstanceId);
    CmdHandler::instance()->send_protomsg(sign);
}

void LegionBattleLayer::mapClickCall(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    const int tag = node->getTag();
    const LegionBattleInfo* base = getLegionData()->getBaseBattleInfo(static_cast<uint32_t>(_selectedCopyId));
    // Tags count from 1, levelMap positions from 0. With 9 levels, tags 1 to 9 pass and tag 3
    // advances by 2; other tags return, since advancing past the end would be undefined.
    if (base == nullptr || tag < 1 || static_cast<size_t>(tag) > base->levelMap.size()) {
        return;
    }
    auto level = base->levelMap.begin();
    std::advance(level, tag - 1);
    LegionStageEntry::show(static_cast<int>(level->first), _selectedCopyId, _selectedInstanceId);
}

void LegionBattleLayer::enterTreaMap(engine::Ref* /*sender*/, unsigned /*event*/) {
    const LegionBattleInfo* base = getLegionData()->getBaseBattleInfo(static_cast<uint32_t>(_selectedCopyId));
    // A treasure hunt is entered by its first level alone; the empty test protects the dereference
    // of begin().
    if (base == nullptr || base->levelMap.empty()) {
        return;
    }
    LegionStageEntry::showTreasure(static_cast<int>(base->levelMap.begin()->first), _selectedCopyId,
                                   _selectedInstanceId);
}

void LegionBattleLayer::buttonCallBack(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : 0;
    GuiManager* gui = GuiManager::instance();
    switch (tag) {
        case 1:
            LegionRuleLayer::showLegionRuleLayer();
            break;
        case 2:
            LegionPublishLayer::showLegionPublishLayer();
            break;
        case 3:
            gui->popPanel(this);
            break;
        default:
            break;
    }
}

engine::Size LegionBattleLayer::cellSizeForTable(engine::TableView* /*table*/) {
    return kRowSize;
}

unsigned LegionBattleLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return getLegionData()->getLegionBattleSize();
}

engine::TableViewCell* LegionBattleLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A reused cell still holds the row of another index, so the row is found by kCellTag and
    // refilled on every call. When no row could be created the bare cell is returned, as the table
    // still needs one.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (LegionBattleCell* row = ZovGuiManager::createPanelOnly<LegionBattleCell>()) {
            cell->addChild(row, 0, kCellTag);
        }
    }
    if (auto* row = dynamic_cast<LegionBattleCell*>(cell->getChildByTag(kCellTag))) {
        row->updateLayer(static_cast<int>(idx));
        row->updateSelectedState(_highlightIndex);
    }
    return cell;
}

void LegionBattleLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (cell == nullptr) {
        return;
    }
    const int index = static_cast<int>(cell->getIdx());
    // Set before the reload because tableCellAtIndex reads it to mark the row. The index was taken
    // from the cell first, as reloading may reuse that cell.
    _highlightIndex = index;
    reloadTable(false);
    const LegionCopyInfo* inst = getLegionData()->getCopyInfoByIndex(index);
    if (inst == nullptr) {
        return;
    }
    // updateBattle has to come before askFor, which would otherwise send the ids of the instance
    // selected before.
    _selectedIndex = index;
    updateBattle(index);
    askFor(inst->finishPercent);
}
