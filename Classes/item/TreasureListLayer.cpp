/*
 * Shows one treasure type at a time as a horizontal table and lights the tab of that type. The
 * table asks this layer back for cell count, size and contents, so a change of type stores `_type`
 * first and then reloads. The cells are addressed by index and type into the shared TreasureData,
 * which also gives the number beside each tab. The table exists only after onCreate has run with
 * the background node bound; the methods that use it check for null.
 */
#include "TreasureListLayer.h"

#include "ItemDrawing.h"
#include "TreasureData.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"

namespace {

// Indexed by type - 1 and completed in updateButtonState: type 2 gives "AD_baoma_liang.png" when
// chosen and "AD_baoma.png" otherwise.
const char* const kTabFrames[TreasureListLayer::kTypes] = {"AD_shenbing", "AD_baoma", "AD_bingshu"};
constexpr const char* kCellClass = "RobTreasureCell";

}  // namespace

TreasureListLayer::TreasureListLayer()
    : _members{"TreasureListLayer.cpp",
               {ZOV_MEMBER("bkgNode", _bkgNode), ZOV_MEMBER("tipIcon1", _tipIcon[0]),
                ZOV_MEMBER("tipIcon2", _tipIcon[1]), ZOV_MEMBER("tipIcon3", _tipIcon[2]),
                ZOV_MEMBER("tipIconLabel1", _tipIconLabel[0]), ZOV_MEMBER("tipIconLabel2", _tipIconLabel[1]),
                ZOV_MEMBER("tipIconLabel3", _tipIconLabel[2])}} {}

// The table holds plain pointers back to this layer and may outlive it if something else still
// retains it, so both are cleared before the reference is given up.
TreasureListLayer::~TreasureListLayer() {
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
        ui::releaseRetained(_tableView);
    }
}

bool TreasureListLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler TreasureListLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &TreasureListLayer::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void TreasureListLayer::onCreate() {
    // The table takes its size from the background node, and a second call keeps the table already
    // made.
    if (_bkgNode == nullptr || _tableView != nullptr) {
        return;
    }
    engine::TableView* table = engine::TableView::create(this, _bkgNode->getContentSize());
    if (table == nullptr) {
        return;
    }
    ui::setRetained(_tableView, table);
    table->setTableDelegate(this);
    table->setDirection(engine::ScrollView::HORIZONTAL);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    table->ignoreAnchorPointForPosition(false);
    table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    table->setPosition(0.0f, 0.0f);
    _bkgNode->addChild(table);
}

void TreasureListLayer::onEnter() {
    CCBIPanel::onEnter();
    updateButtonState(1);
    TreasureData* store = getTreasureData();
    // The first type with something to assemble wins: counts of 0, 2 and 5 open type 2. Type 1
    // stays when the counts are all zero.
    int type = 1;
    for (int t = 1; t <= kTypes; ++t) {
        if (store->getAllComponeNum(t) != 0) {
            type = t;
            break;
        }
    }
    updateButtonState(type);
    _type = type;
    updateTreasure();
}

void TreasureListLayer::buttonCallBack(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        clickTab(node->getTag());
    }
}

void TreasureListLayer::clickTab(int type) {
    updateButtonState(type);
    _type = type;
    // The remembered index belongs to the strip of the former type; left in place, the next touch
    // would unselect an unrelated cell.
    _touchIndex = -1;
    updateTreasure();
}

// Only stores the id and reloads; the mark itself is set in tableCellAtIndex. An id of another
// type marks nothing until that type is shown, and 0 means no choice.
void TreasureListLayer::chooseItem(uint32_t treasureId) {
    _chooseId = treasureId;
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

void TreasureListLayer::updateLayerState(int type) {
    updateButtonState(type);
    _type = type;
    updateTreasure();
}

void TreasureListLayer::updateTreasure() {
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
    TreasureData* store = getTreasureData();
    for (int t = 1; t <= kTypes; ++t) {
        const int n = store->getAllComponeNum(t);
        item::setShown(_tipIcon[t - 1], n > 0);
        item::setShown(_tipIconLabel[t - 1], n > 0);
        item::setText(_tipIconLabel[t - 1], std::to_string(n));
    }
}

void TreasureListLayer::updateButtonState(int type) {
    for (int b = 1; b <= kTypes; ++b) {
        engine::Node* tab = getChildByTag(b);
        engine::Node* sprite = tab != nullptr ? tab->getChildByTag(kTabSpriteTag) : nullptr;
        if (sprite == nullptr) {
            continue;
        }
        const bool chosen = b == type;
        item::setPicture(sprite, std::string(kTabFrames[b - 1]) + (chosen ? "_liang.png" : ".png"));
        // Unchosen tabs 1, 2 and 3 stack at 4, 3 and 2, and the chosen one takes 4: with tab 3
        // chosen the orders are 4, 3, 4.
        tab->setZOrder(chosen ? 4 : 5 - b);
    }
}

// Gives an empty rectangle when the table has no live cell at the index, as for one scrolled out
// of view. The cell's position is in its parent's space, so the parent does the conversion.
engine::Rect TreasureListLayer::getCellRectInScreen(int index) const {
    if (_tableView == nullptr || index < 0) {
        return engine::Rect();
    }
    engine::TableViewCell* cell = _tableView->cellAtIndex(static_cast<unsigned>(index));
    if (cell == nullptr || cell->getParent() == nullptr) {
        return engine::Rect();
    }
    const engine::Vec2 at = cell->getParent()->convertToWorldSpace(cell->getPosition());
    return engine::Rect(at.x, at.y, kCellSide, kCellSide);
}

engine::Size TreasureListLayer::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kCellSide, kCellSide);
}

unsigned TreasureListLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const int n = getTreasureData()->getTreasureTypeNum(_type);
    // A negative count must not reach the cast, where -1 would become over four billion cells.
    return n > 0 ? static_cast<unsigned>(n) : 0u;
}

TreasureStripCell* TreasureListLayer::cellOf(engine::TableViewCell* cell) {
    return cell != nullptr ? dynamic_cast<TreasureStripCell*>(cell->getChildByTag(kCellTag)) : nullptr;
}

engine::TableViewCell* TreasureListLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    // A recycled cell still carries the strip made for an earlier index, so a strip is created
    // only where there is none.
    TreasureStripCell* strip = cellOf(cell);
    if (strip == nullptr) {
        cell->removeAllChildrenWithCleanup(true);
        Panel* made = ZovGuiManager::createPanelOnly(kCellClass);
        strip = dynamic_cast<TreasureStripCell*>(made);
        if (strip == nullptr) {
            return cell;
        }
        cell->addChild(made, 0, kCellTag);
        strip->setSelect(false);
    }
    const int index = static_cast<int>(idx);
    strip->setIsInRob(_isInRob);
    strip->updateCellByIndex(index, _type);
    // A reused strip may still be marked for its former treasure, so the mark is cleared before
    // the chosen id is compared.
    strip->setSelect(false);
    if (_chooseId != 0) {
        const TreasureInfo* info = getTreasureData()->getTreasureByIndex(index, _type);
        if (info != nullptr && info->id == _chooseId) {
            strip->setSelect(true);
        }
    }
    return cell;
}

void TreasureListLayer::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    TreasureStripCell* strip = cellOf(cell);
    if (strip == nullptr) {
        return;
    }
    // The cell touched before may have scrolled away; cellOf then gives null and nothing needs
    // unmarking, since a cell drawn again starts unselected.
    if (_touchIndex >= 0) {
        if (TreasureStripCell* before = cellOf(table->cellAtIndex(static_cast<unsigned>(_touchIndex)))) {
            before->setSelect(false);
        }
    }
    strip->setSelect(true);
    _touchIndex = static_cast<int>(cell->getIdx());
    strip->executeTouchEvent();
}
