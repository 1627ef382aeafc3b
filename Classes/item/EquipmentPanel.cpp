/*
 * Lists treasures in one scrolling table whose rows and touch action depend on the mode kept in
 * the bag: choosing one for a hero, browsing, or choosing strengthening materials. rowCount,
 * tableCellAtIndex and tableCellTouched each switch on that mode, so a change of mode needs a
 * reload of the table. reload makes the table on first use, and both refresh methods go through
 * it. Selected materials live in Package's static state; clickBack puts back the selection held in
 * _oriSelected, while clickSure leaves the new one.
 */
#include "EquipmentPanel.h"

#include <optional>

#include "ArtifactsCombine.h"
#include "CardQueries.h"
#include "ChoosePasscellInLayer.h"
#include "GuiManager.h"
#include "ItemBtnsPanel.h"
#include "ItemDrawing.h"
#include "MainFrame.h"
#include "SingleItemPanel.h"
#include "TableCatalogue.h"
#include "TreasureData.h"
#include "TreasureInfoPanel.h"
#include "TreasureRoutes.h"
#include "TreasureStrengthenPanel.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "equipmentdata.pb.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "notifymanager.h"
#include "zObject.h"

namespace {

constexpr int kStarTooLow = 13003;        // the hero's star is below the treasure's need
constexpr int kTooManyMaterials = 13001;  // a sixth material
constexpr int kOwnKindOnly = 13006;       // a treasure at its cap takes only its own kind
constexpr uint32_t kNoCardStar = 1000;

void refuse(int code) {
    notifymanager::instance()->showMsgErrorCode(code, "", notifymanager::Notify2, 0.0f);
}

// A card that is not found is given star 1000 when the hero's list is counted and read.
// tableCellTouched does not use this fallback and stops when the card is missing.
uint32_t starOf(uint64_t cardId) {
    const std::optional<item::CardFacts> card = item::cardQueries().card(cardId);
    return card ? card->star : kNoCardStar;
}

bool sameOffset(const engine::Vec2& a, const engine::Vec2& b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

EquipmentPanel::EquipmentPanel()
    : _members{"EquipmentPanel.cpp",
               {ZOV_MEMBER("adjustLayer", _adjustLayer),
                ZOV_MEMBER("adjustLayerForBtns", _adjustLayerForBtns), ZOV_MEMBER("noItems", _noItems),
                ZOV_MEMBER("btnStastus", _btnStastus), ZOV_MEMBER("hechengBtn", _hechengBtn)}} {}

// The table is also a child of the layout, so it may outlive the release here. Clearing both
// pointers first keeps it from calling a destroyed panel.
EquipmentPanel::~EquipmentPanel() {
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
        ui::releaseRetained(_tableView);
    }
}

bool EquipmentPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EquipmentPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &EquipmentPanel::clickButton);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void EquipmentPanel::clickButton(engine::Ref* sender, unsigned /*event*/) {
    clickClose(sender, 0);
}

// onExit ends both connections made here, so the bag's changes reach the panel only between
// entering and leaving the screen.
void EquipmentPanel::onEnter() {
    CCBIPanel::onEnter();
    gamedata::instance()->setBack2Equip(0);
    refreshView();
    PackageSignals& bag = Package::signals();
    _itemsRemoved = bag.itemsRemoved.connect([this] {
        Package::instance()->sortEquipmentByOwner();
        refreshTableView();
    });
    _treasureUnequipped = bag.treasureUnequipped.connect([this] {
        Package* store = Package::instance();
        // The mode is set to browse and the show list is rebuilt and sorted before the table
        // reloads, because the browse rows are read from the bag by index.
        set_FunType(EQUIP_FUN_BROWSE);
        store->updateShowItems();
        store->setNeedUpdateShowItems(false);
        store->sortForShowEquip();
        setBackPanel(kBackToTreasures);
        updateFunType();
        refreshTableView();
    });
}

void EquipmentPanel::onExit() {
    _treasureUnequipped.disconnect();
    _itemsRemoved.disconnect();
    if (_tableView != nullptr) {
        _savedOffset = _tableView->getContentOffset();
    }
    CCBIPanel::onExit();
}

void EquipmentPanel::refreshView() {
    refreshTableView();
    // onExit saved this offset, so the list returns to where the player left it. The value (-100,
    // -100) marks that there is no place to restore, and the list then stays where the reload put
    // it.
    if (_tableView != nullptr && !sameOffset(_savedOffset, engine::Vec2(-100.0f, -100.0f))) {
        _tableView->setContentOffset(_savedOffset, false);
    }
    updateSelectPanel();
}

// Makes the table on the first call, over the area of _adjustLayer and under the same parent;
// without that layer it returns, and a later call tries again. _isEntering holds the argument only
// while reloadData runs: with true, cells asked for in that call get staggered entrances, while
// cells asked for later by scrolling get none.
void EquipmentPanel::reload(bool entering) {
    if (_tableView == nullptr) {
        if (_adjustLayer == nullptr || _adjustLayer->getParent() == nullptr) {
            return;
        }
        engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize());
        if (table == nullptr) {
            return;
        }
        ui::setRetained(_tableView, table);
        table->setTableDelegate(this);
        table->setPosition(_adjustLayer->getPosition());
        table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        table->setDirection(engine::ScrollView::VERTICAL);
        _adjustLayer->getParent()->addChild(table);
    }
    _isEntering = entering;
    _enterDelay = kEnterDelay;
    _tableView->reloadData();
    _enterDelay = kEnterDelay;
    _isEntering = false;
}

void EquipmentPanel::refreshTableView() {
    reload(true);
}

void EquipmentPanel::updateFunType() {
    reload(false);
}

// The status mark needs both the button shown and a component count other than 0, so hiding the
// button hides it too.
void EquipmentPanel::setHeChengBtnVis(bool visible) {
    item::setShown(_hechengBtn, visible);
    item::setShown(_btnStastus, visible && getTreasureData()->getAllComponeNum() != 0);
}

void EquipmentPanel::resetSelectPanelState() {
    if (_selectPanel != nullptr) {
        _selectPanel->pressUpState();
    }
}

// Looks for the button bar under this panel by tag, then as a panel that already exists elsewhere,
// and creates one only when both fail. The bar stays a child in every mode and is visible only
// while materials are chosen.
void EquipmentPanel::updateSelectPanel() {
    auto* bar = dynamic_cast<ItemBtnsPanel*>(getChildByTag(kBarTag));
    if (bar == nullptr) {
        bar = ZovGuiManager::getPanel<ItemBtnsPanel>();
        if (bar == nullptr) {
            bar = dynamic_cast<ItemBtnsPanel*>(
                GuiManager::instance()->createPanel(ItemBtnsPanel::msClassTypeName));
        }
        if (bar == nullptr) {
            return;
        }
        // Held across the move: removeFromParent drops the old parent's reference, which may be
        // the last one, and the bar would be destroyed before addChild takes it. The release below
        // gives this extra hold back.
        bar->retain();
        bar->removeFromParent();
        bar->setTag(kBarTag);
        if (_adjustLayerForBtns != nullptr) {
            bar->setPosition(_adjustLayerForBtns->getPosition());
        }
        addChild(bar);
        bar->release();
    }
    bar->updatePanelStyle(ItemBtnsPanel::kChooseStyle);
    resetSelectPanelState();
    bar->setVisible(Package::instance()->getEquipPanelType() == EQUIP_FUN_CHOOSE_MATERIALS);
}

// For these three modes tableCellAtIndex reads by index from the same selection that is counted
// here, with the same position, card and star. Changing one side alone would make rows and count
// disagree. Any other mode has no rows.
int EquipmentPanel::rowCount() const {
    Package* bag = Package::instance();
    switch (bag->getEquipPanelType()) {
        case EQUIP_FUN_CHOOSE_FOR_HERO: {
            const uint64_t card = bag->getWearEquipCardId();
            return bag->getEquipNumByPosition(static_cast<uint32_t>(bag->getequipPosition()), card,
                                              static_cast<int>(starOf(card)), card);
        }
        case EQUIP_FUN_BROWSE:
            return bag->getShowItemNum(static_cast<int>(Package::kTreasureType));
        case EQUIP_FUN_CHOOSE_MATERIALS:
            return bag->getEnhanceMaterialNum();
        default:
            return 0;
    }
}

engine::Size EquipmentPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(530.0f, 142.0f);
}

// Also turns the empty notice on or off, so the notice follows each count the table asks for. The
// count is tested before the cast, as a negative int would become a huge unsigned number of rows.
unsigned EquipmentPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const int n = rowCount();
    item::setShown(_noItems, n < 1);
    return n > 0 ? static_cast<unsigned>(n) : 0u;
}

SingleItemPanel* EquipmentPanel::rowOf(engine::TableViewCell* cell) {
    return item::rowIn(cell, kWrapperTag);
}

engine::TableViewCell* EquipmentPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    ChoosePasscellInLayer* wrapper = nullptr;
    SingleItemPanel* row = item::wrappedRow(cell, kWrapperTag, wrapper, engine::Node::INVALID_TAG);
    if (row == nullptr) {
        return cell;
    }
    // The step is added before the delay is used, so the first cell gets kEnterDelay plus one step
    // and the second plus two. Cells are reused, so the flag is written in both branches.
    if (_isEntering) {
        _enterDelay += kEnterStep;
        wrapper->setFirstEnter(true, _enterDelay);
    } else {
        wrapper->setFirstEnter(false, 0.0f);
    }
    Package* bag = Package::instance();
    // Rows run backwards through the bag's order: with 5 rows, idx 0 reads entry 4 and idx 4 reads
    // entry 0.
    const int n = rowCount() - 1 - static_cast<int>(idx);
    const zObject* shown = nullptr;
    switch (bag->getEquipPanelType()) {
        case EQUIP_FUN_CHOOSE_FOR_HERO: {
            const uint64_t card = bag->getWearEquipCardId();
            shown = bag->getEquipByIndexAndPosition(n, static_cast<uint32_t>(bag->getequipPosition()), card,
                                                    static_cast<int>(starOf(card)), card);
            row->setCardId(_cardId);
            break;
        }
        case EQUIP_FUN_CHOOSE_MATERIALS:
            shown = bag->getEnhanceMaterialByIndex(n);
            break;
        default:
            // The rows of the treasures the count counted, in the show order
            // (the bag's whole list would show other items under their count).
            shown = bag->getShowItemByIndex(n, static_cast<int>(Package::kTreasureType));
            break;
    }
    if (shown == nullptr) {
        return cell;
    }
    row->setItemId(shown->thisid());
    row->updateBaseInfo();
    row->updateWareHero();
    return cell;
}

void EquipmentPanel::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    SingleItemPanel* row = rowOf(cell);
    if (row == nullptr) {
        return;
    }
    const uint64_t id = row->getItemId();
    Package* bag = Package::instance();
    switch (bag->getEquipPanelType()) {
        case EQUIP_FUN_CHOOSE_FOR_HERO: {
            const zObject* item = bag->getItemById(id);
            if (item == nullptr) {
                return;
            }
            if (item->base().item_id() == 0) {
                engine::EngineLog::log("EquipmentPanel error");
            }
            const pb::equipmentdata_equipment& equip = tbx::equipmentdata(item->base().item_id());
            const std::optional<item::CardFacts> card = item::cardQueries().card(bag->getWearEquipCardId());
            if (!card) {
                return;
            }
            // An equal star is enough: a need of 3 refuses a card of star 2 and accepts one of
            // star 3.
            if (equip.equip_levelneed() > card->star) {
                refuse(kStarTooLow);
                return;
            }
            bag->ptEquipItem(id, card->id);
            ui::mainFrame().goBack();
            item::treasureRoutes().heroTreasureTab(true);
            return;
        }
        case EQUIP_FUN_BROWSE:
            ui::mainFrame().switchTo(TreasureInfoPanel::msClassTypeName, true);
            bag->setTreasureInfoId(id);
            if (TreasureInfoPanel* info = ZovGuiManager::getPanel<TreasureInfoPanel>()) {
                info->setBackPanel(TURN_INFO_FROM_LIST);
                info->refreshView();
            }
            return;
        case EQUIP_FUN_CHOOSE_MATERIALS: {
            const zObject* target = bag->getItemById(bag->getStrengthId());
            const zObject* touched = bag->getItemById(id);
            if (target != nullptr && touched != nullptr) {
                const msg::EquipPtData& data = target->info.equipdata();
                // At its cap, for example level 20 of 20, a treasure accepts only materials with
                // its own baseid; below the cap other kinds pass.
                if (data.equiplevel() >= data.equipmaxlevel() && touched->baseid() != target->baseid()) {
                    refuse(kOwnKindOnly);
                    return;
                }
            }
            // The limit stops only new picks. A material already selected still reaches
            // updateSelectedMaterials when the selection is full.
            if (Package::getSelectedMaterials().size() >= kMaterialsMax &&
                !Package::isMaterialsSelected(id)) {
                refuse(kTooManyMaterials);
                return;
            }
            Package::updateSelectedMaterials(id);
            row->updateBaseInfo();
            updateSelectPanel();
            return;
        }
        default:
            return;
    }
}

// A sender that is null or not a node falls back to kCloseTag, which is how clickBack closes by
// passing nullptr. On the close path the old selection is restored before the strengthen panel
// updates, so that panel does not refresh against the abandoned choice.
void EquipmentPanel::clickClose(engine::Ref* sender, int /*how*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    const int tag = button != nullptr ? button->getTag() : kCloseTag;
    ui::MainFrame& main = ui::mainFrame();
    if (tag == kCloseTag) {
        main.goBack();
        if (TreasureStrengthenPanel* strengthen = ZovGuiManager::getPanel<TreasureStrengthenPanel>()) {
            Package::resetSelectMaterials(_oriSelected);
            strengthen->updateBaseInfo();
        }
        item::treasureRoutes().heroTreasureTab(false);
        if (TreasureInfoPanel* info = ZovGuiManager::getPanel<TreasureInfoPanel>()) {
            info->setBackPanel(TURN_HERO_INFO);
            info->updateBaseInfoByBaseId(0, false, 0, 0, 0.0, 0);
        }
    } else if (tag == kCombineTag) {
        main.switchTo(ArtifactsCombine::msClassTypeName, true);
        if (ArtifactsCombine* combine = ZovGuiManager::getPanel<ArtifactsCombine>()) {
            combine->setEquipPanelBackTo(_backPanel);
        }
    }
}

void EquipmentPanel::clickBack() {
    Package::resetSelectMaterials(_oriSelected);
    clickClose(nullptr, 0);
}

// Goes back without touching the selection, which is how the newly chosen materials are kept.
void EquipmentPanel::clickSure() {
    ui::mainFrame().goBack();
}

// Both reloads run, and the second is the one that stays, so the rows come in with the staggered
// entrance.
void EquipmentPanel::showCombining(int backPanel) {
    setBackPanel(backPanel);
    setHeChengBtnVis(true);
    updateFunType();
    refreshTableView();
}
