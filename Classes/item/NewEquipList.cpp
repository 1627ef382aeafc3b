/*
 * Shows the player's equipment or fragments as a scrolling table, and acts on the row or button
 * that is touched. NewEquipManager holds the shared state: its panel usage (wear, show or chips)
 * decides the container, the sort order, the tabs, what a row draws and what a touch does, so it
 * must be set before the list is refreshed. A refresh has the store collect and sort its ids, then
 * reloads the table, which asks for each visible row by index. While on screen the list also
 * listens for two store signals, one for changed assignments and one for combined pieces.
 */
#include "NewEquipList.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "CmdHandler.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NewEquipDrawing.h"
#include "NewEquipGetPanel.h"
#include "NewEquipInfoPanel.h"
#include "NewEquipMainPanel.h"
#include "NewEquipManager.h"
#include "NewEquipRefinePanel.h"
#include "NewEquipStrengthPanel.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "equip.pb.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistdata.pb.h"
#include "unitdata.pb.h"
#include "zObject.h"

namespace {

// The tab pictures: (normal, pressed) of the equipment and the fragments tab.
const char* const kTabImages[NewEquipList::kTabs][2] = {
    {"NE_zhuangbei_putong.png", "NE_zhuangbei_liang.png"},
    {"NE_suipian_putong.png", "NE_suipian_liang.png"},
};
const char* const kButtonNormal = "huang_s_putong.png";
const char* const kButtonLit = "huang_s_liang.png";
const char* const kButtonGrey = "hui.png";

const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kRed(255, 0, 0);

// The director's clock, which only moves forward.
double directorSeconds() {
    return engine::Director::getInstance()->getTotalTime();
}

// The second comma-separated field of NE_part (the fragments one piece
// takes); 0 when there is none, and a button that then never combines.
uint32_t fragmentsNeeded(const std::string& text) {
    // The text "7,30" gives 30; a text without a comma has one field and gives 0.
    const std::vector<std::string> part = tbx::listItemsOrOneEmpty(text, ",");
    return part.size() < 2 ? 0 : tbx::itemUnsigned(part[1]);
}

// "攻击+", "防御+" or "生命+" for the first non-zero base stat; empty for none.
const char* statPrefix(const pb::itemlistNewEquip_NewEquip& row) {
    // The order attack, defence, life matters: showChipRow picks its number by the same order, so
    // that prefix and value belong to the same stat.
    return row.ne_atk() != 0 ? "攻击+" : row.ne_def() != 0 ? "防御+" : row.ne_hp() != 0 ? "生命+" : "";
}

}  // namespace

NewEquipList::NewEquipList()
    : _members{"NewEquipList.cpp",
               {
                   ZOV_MEMBER("adjustLayerBig", _adjustLayerBig),
                   ZOV_MEMBER("adjustLayerSmall", _adjustLayerSmall),
                   ZOV_MEMBER("adjustBtn1", _adjustBtn[0]),
                   ZOV_MEMBER("adjustBtn2", _adjustBtn[1]),
                   ZOV_MEMBER("line1", _line1),
               }} {}

NewEquipList::~NewEquipList() {
    // The tabs and the table hold plain pointers back to this list. They are cleared before the
    // references are dropped, so that a tab or table which lives on elsewhere cannot call into a
    // destroyed list.
    for (CoverBtn*& tab : _tabs) {
        if (tab != nullptr) {
            tab->setMyDelegate(nullptr);
        }
        ui::releaseRetained(tab);
    }
    if (_table != nullptr) {
        _table->setDataSource(nullptr);
        _table->setTableDelegate(nullptr);
        ui::releaseRetained(_table);
    }
}

bool NewEquipList::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NewEquipList::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    using Button = void (NewEquipList::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "clickBack") {
        return engine::controlHandler(this, static_cast<Button>(&NewEquipList::clickBack));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void NewEquipList::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // Start of the short span in which tableCellTouched ignores touches.
    _enteredAt = directorSeconds();
    NewEquipSignals& equipment = NewEquipManager::signals();
    // Both handlers capture this, so the connections must not outlive the list's time on screen;
    // onExit cuts them.
    _assignment = equipment.assignmentStored.connect([this](const NewEquipPropChange&) {
        updateBaseInfo();
        refreshTableView();
    });
    // A combine that failed changes nothing in the list and opens no popup.
    _composed = equipment.composed.connect([this](uint32_t baseId, bool res) {
        if (res) {
            pieceComposed(baseId);
        }
    });
}

void NewEquipList::onExit() {
    _composed.disconnect();
    _assignment.disconnect();
    CCBIPanel::onExit();
}

void NewEquipList::pieceComposed(uint32_t baseId) {
    NewEquipManager* store = NewEquipManager::instance();
    store->sortForChips();
    refreshTableView();
    if (NewEquipGetPanel* popup = ZovGuiManager::createPanelOnly<NewEquipGetPanel>()) {
        // The id goes in first, since updateBaseInfo draws from it.
        popup->setBaseId(baseId);
        popup->updateBaseInfo();
        if (engine::Node* top = GuiManager::instance()->getTopUILayer()) {
            // On the top UI layer the popup lies above the whole page, not just above this list.
            top->addChild(popup);
        }
    }
    store->sortForShowList();
}

void NewEquipList::updateBaseInfo() {
    for (int k = 0; k < kTabs; ++k) {
        // Makes this method repeatable: a tab that exists is kept, and one whose placeholder
        // button or its parent is missing is skipped. Later calls therefore only update what is
        // visible.
        if (_tabs[k] != nullptr || _adjustBtn[k] == nullptr || _adjustBtn[k]->getParent() == nullptr) {
            continue;
        }
        CoverBtn* tab = CoverBtn::create();
        if (tab == nullptr) {
            continue;
        }
        tab->init(6 - k, kTabImages[k][0], kTabImages[k][1]);
        tab->setClickType(k);
        tab->setPosition(_adjustBtn[k]->getPosition());
        // The first tab gets order 6 and the second 5, so the first one lies on top where they
        // overlap.
        _adjustBtn[k]->getParent()->addChild(tab, 6 - k);
        tab->setMyDelegate(this);
        ui::setRetained(_tabs[k], tab);
        // The layout's button only marks the place; the tab made here stands in for it.
        _adjustBtn[k]->setVisible(false);
    }
    // When choosing a piece to wear, switching to fragments would make no sense, so the tabs and
    // their line are hidden.
    const bool tabs = NewEquipManager::instance()->getPanelUsage() != NEWEQUIP_WEAR;
    item::setShown(_line1, tabs);
    for (CoverBtn* tab : _tabs) {
        item::setShown(tab, tabs);
    }
}

void NewEquipList::refreshTableView() {
    NewEquipManager* store = NewEquipManager::instance();
    // The ids are collected before any sorting, and both come before the reload at the end,
    // because the table reads count and ids straight from the store.
    store->updateNewEquipIds();
    engine::Node* container = nullptr;
    switch (store->getPanelUsage()) {
        case NEWEQUIP_WEAR:
            // Without tabs the list can use the larger area.
            container = _adjustLayerBig;
            store->sortForWearList();
            break;
        case NEWEQUIP_SHOW:
            container = _adjustLayerSmall;
            store->sortForShowList();
            break;
        case NEWEQUIP_CHIPS:
            container = _adjustLayerSmall;
            // Fragments have an id list of their own, which has to be current before it is sorted.
            store->updateNewEquipChipIds();
            store->sortForChips();
            break;
        default:
            container = _adjustLayerSmall;
            break;
    }
    // Made on the first refresh that finds a container with a parent. Adding it to that parent
    // lets it take over the container's position as it is.
    if (_table == nullptr && container != nullptr && container->getParent() != nullptr) {
        engine::TableView* table = engine::TableView::create(this, container->getContentSize());
        if (table != nullptr) {
            table->setTableDelegate(this);
            table->setDirection(engine::ScrollView::VERTICAL);
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            table->setPosition(container->getPosition());
            container->getParent()->addChild(table);
            ui::setRetained(_table, table);
        }
    }
    if (_table != nullptr) {
        // Drops the old rows and asks again for the count and the visible cells.
        _table->reloadData();
    }
}

void NewEquipList::click(int tab) {
    // Any number other than the two tabs leaves usage and table as they are.
    if (tab != 0 && tab != 1) {
        return;
    }
    // Comes first because both calls below read the usage.
    NewEquipManager::instance()->setPanelUsage(tab == 0 ? NEWEQUIP_SHOW : NEWEQUIP_CHIPS);
    updateBaseInfo();
    refreshTableView();
    // Exactly one tab is left lit; the other is set back explicitly, since the two do not know of
    // each other.
    for (int k = 0; k < kTabs; ++k) {
        if (_tabs[k] == nullptr) {
            continue;
        }
        if (k == tab) {
            _tabs[k]->setPressState();
        } else {
            _tabs[k]->setNormalState();
        }
    }
}

engine::Size NewEquipList::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(588.0f, 137.0f);
}

unsigned NewEquipList::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const int32_t count = NewEquipManager::instance()->getNumInList();
    // A negative count must not reach the cast: -1 would become 4294967295 cells.
    return count > 0 ? static_cast<unsigned>(count) : 0u;
}

engine::TableViewCell* NewEquipList::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // The table hands back cells that scrolled out of view. Such a cell already carries its row,
    // so a new row is built only when there is nothing to reuse.
    engine::TableViewCell* cell = table->dequeueCell();
    NewEquipListCell* row = nullptr;
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        row = ZovGuiManager::createPanelOnly<NewEquipListCell>();
        if (row != nullptr) {
            row->setTag(kRowTag);
            cell->addChild(row);
        }
    } else {
        // The tag given when the row was made is how it is found again, here and in
        // tableCellTouched.
        row = dynamic_cast<NewEquipListCell*>(cell->getChildByTag(kRowTag));
    }
    if (row != nullptr) {
        // A reused row still holds its former id, so id and drawing are renewed for each index.
        row->setThisId(NewEquipManager::instance()->getItemIdByIndex(static_cast<int32_t>(idx)));
        row->updateBaseInfo();
    }
    return cell;
}

void NewEquipList::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    // The clock counts seconds and the limit is in milliseconds, hence the factor: 0.2 seconds
    // after entering counts as 200. A touch that comes too early is dropped, so it cannot choose a
    // piece.
    if ((directorSeconds() - _enteredAt) * 1000.0 < kEntryGuardMs || cell == nullptr) {
        return;
    }
    const auto* row = dynamic_cast<NewEquipListCell*>(cell->getChildByTag(kRowTag));
    if (row == nullptr) {
        return;
    }
    const uint64_t id = row->getThisId();
    NewEquipManager* store = NewEquipManager::instance();
    switch (store->getPanelUsage()) {
        case NEWEQUIP_WEAR: {
            equip::NewEquipWear request;
            // The store keeps the hero as a place in the line-up, while the request needs the card
            // id, so the index is translated here.
            request.set_cardid(store->getCardIdByIndexInTeam(store->getHeroIndex()));
            request.set_itemid(id);
            CmdHandler::instance()->send_protomsg(request);
            // Leaves without waiting for the answer; the page returned to is refreshed by
            // clickBack.
            clickBack();
            break;
        }
        case NEWEQUIP_SHOW: {
            // One tips window at a time: a second touch while it is open does nothing.
            if (ZovGuiManager::getPanel<NewEquipInfoPanel>() != nullptr) {
                return;
            }
            auto* tips = dynamic_cast<NewEquipInfoPanel*>(
                GuiManager::instance()->createPanel(NewEquipInfoPanel::msClassTypeName));
            if (tips == nullptr) {
                return;
            }
            tips->setThisId(id);
            tips->updateBaseInfo();
            const engine::Size size = getContentSize();
            const engine::Size tipsSize = tips->getContentSize();
            // Centres the tips: a list 640 wide and tips 500 wide give x = 70.
            tips->setPosition((size.width - tipsSize.width) / 2, (size.height - tipsSize.height) / 2);
            // The GUI manager may already have placed the new panel, and a node can have only one
            // parent.
            if (tips->getParent() == nullptr) {
                addChild(tips);
            }
            break;
        }
        default:
            break;
    }
}

void NewEquipList::clickBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickBack();
}

void NewEquipList::clickBack() {
    ui::MainFrame& frame = ui::mainFrame();
    // Going back comes first, so that the lookups below see the panels of the page returned to.
    frame.goBack();
    if (NewEquipMainPanel* page = ZovGuiManager::getPanel<NewEquipMainPanel>()) {
        page->updateBaseInfo();
    }
    // Reached from a task: the task panel shows the tab it was left on.
    if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
        ui::mainFrame().showFramed();
        // The panel type counts from 1 and the tabs from 0: type 1 opens tab 0.
        tasks->click(TaskManager::instance()->getPanelType() - 1);
    }
}

NewEquipListCell::NewEquipListCell()
    : _members{"NewEquipListCell.cpp",
               {
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("name", _name),
                   ZOV_MEMBER("type", _type),
                   ZOV_MEMBER("heroName", _heroName),
                   ZOV_MEMBER("prop", _prop),
                   ZOV_MEMBER("level", _level),
                   ZOV_MEMBER("num", _num),
                   ZOV_MEMBER("btn", _btn),
                   ZOV_MEMBER("refinebtn", _refinebtn),
                   ZOV_MEMBER("btnWriting", _btnWriting),
                   ZOV_MEMBER("refinewrite", _refinewrite),
                   ZOV_MEMBER("starnode", _starnode),
                   ZOV_MEMBER("star", _star),
                   ZOV_MEMBER("starlevel", _starlevel),
                   ZOV_MEMBER("changeProp1", _changeProp[0]),
                   ZOV_MEMBER("changeProp2", _changeProp[1]),
                   ZOV_MEMBER("changeProp3", _changeProp[2]),
                   ZOV_MEMBER("recoverSp", _recoverSp),
                   ZOV_MEMBER("equipLayer", _equipLayer),
               }} {}

NewEquipListCell::~NewEquipListCell() {
    ui::releaseRetained(_head);
}

bool NewEquipListCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NewEquipListCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    using Button = void (NewEquipListCell::*)(engine::Ref*, unsigned);
    if (target == this) {
        if (selectorName == "clickBtn") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipListCell::clickBtn));
        }
        if (selectorName == "clickRefine") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipListCell::clickRefine));
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void NewEquipListCell::onCreate() {
    CCBIPanel::onCreate();
    // The normal content is shown from the start; setRecoverMode is what hides it again.
    item::setShown(_equipLayer, true);
}

// Remembers the normal picture's name, then swaps the background of both states. A frame that
// cannot be loaded leaves the former background in place.
void NewEquipListCell::setButtonFrames(const std::string& normal, const std::string& highlighted) {
    _buttonFrame = normal;
    auto* button = dynamic_cast<engine::ControlButton*>(_btn);
    if (button == nullptr) {
        return;
    }
    if (engine::Scale9Sprite* sprite = engine::Scale9Sprite::createWithSpriteFrameName(normal)) {
        button->setBackgroundSpriteForState(sprite, engine::Control::STATE_NORMAL);
    }
    if (engine::Scale9Sprite* sprite = engine::Scale9Sprite::createWithSpriteFrameName(highlighted)) {
        button->setBackgroundSpriteForState(sprite, engine::Control::STATE_HIGHLIGHTED);
    }
}

// A piece of equipment: its star, its wearer, its stat and level, and the
// strengthen button.
void NewEquipListCell::showEquipRow(const zObject& item) {
    const NewEquipManager* store = NewEquipManager::instance();
    const pb::itemlistNewEquip_NewEquip& row = tbx::itemlistNewEquip(item.baseid());
    item::setShown(_refinebtn, true);
    item::setShown(_refinewrite, true);
    const uint32_t star = item.info.newequipstar();
    // Set both ways, because a reused row may still show the badge of the piece it held before.
    item::setShown(_starnode, star >= 1);
    if (star >= 1) {
        if (_starnode != nullptr && _head != nullptr) {
            // One step above the head, which therefore has to exist already; updateBaseInfo
            // creates it before it calls this method.
            _starnode->setZOrder(_head->getZOrder() + 1);
        }
        item::setText(_starlevel, std::to_string(star));
    }
    // The wearer is stored as a card id. When no card is found for it, the name label is hidden,
    // so an outdated name in a reused row does not show.
    const MonsterCard* owner = MonsterCardManager::instance()->getCardById(item.info.ne_ownerid());
    if (owner != nullptr) {
        item::setText(_heroName, "(" + tbx::unitdata().get(owner->getBaseId()).name() + ")");
    }
    item::setShown(_heroName, owner != nullptr);
    const char* prefix = statPrefix(row);
    // The prefix only tells which stat the piece has; the number comes from the store for this
    // very piece, unlike the plain table value of a fragment.
    item::setText(_prop, *prefix == '\0' ? std::string("0")
                                         : prefix + std::to_string(store->getEquipPropValue(_thisId, 0)));
    item::setShown(_level, true);
    item::setText(_level, "LV:" + std::to_string(item.info.newequiplv()) + "/" +
                              std::to_string(store->getMaxStrLevel()));
    // The count label belongs to fragments and may still be visible from an earlier use of this
    // row.
    item::setShown(_num, false);
    item::setText(_btnWriting, "强化");
    item::setShown(_btnWriting, true);
    item::setShown(_btn, true);
    item::setText(_type, row.ne_typename());
    setButtonFrames(kButtonNormal, kButtonLit);
}

// A fragment: its stat, the count against what the combine needs, and the
// combine button, grey while short.
void NewEquipListCell::showChipRow(const zObject& item) {
    const pb::itemlistdata_data& base = item.base();
    const pb::itemlistNewEquip_NewEquip& row = tbx::itemlistNewEquip(base.id());
    // A fragment has no star, no refining and no wearer, and a row that showed equipment before
    // has these parts switched on.
    for (engine::Node* node : {_starnode, _refinebtn, _refinewrite, _heroName}) {
        item::setShown(node, false);
    }
    const char* prefix = statPrefix(row);
    // The table's base value is shown as it stands, as this row describes the piece to be made and
    // not one with a level.
    const uint32_t value = row.ne_atk() != 0 ? row.ne_atk() : row.ne_def() != 0 ? row.ne_def() : row.ne_hp();
    item::setText(_prop, *prefix == '\0' ? std::string("0") : prefix + std::to_string(value));
    item::setShown(_level, false);
    const uint32_t need = fragmentsNeeded(row.ne_part());
    item::setShown(_num, true);
    // Owned against needed: 12 fragments of a piece that takes 30 end in "12/30".
    item::setText(_num, "数量：" + std::to_string(item.info.num()) + "/" + std::to_string(need));
    item::setText(_btnWriting, "合成");
    item::setText(_type, row.ne_typename());
    if (item.info.num() < need) {
        // The same grey picture serves both states, so pressing the button shows no change.
        setButtonFrames(kButtonGrey, kButtonGrey);
    } else {
        setButtonFrames(kButtonNormal, kButtonLit);
    }
}

// Choosing what to wear: no buttons, and the stats the piece would change
// against what is worn, green up and red down.
void NewEquipListCell::showWearChanges() {
    const NewEquipManager* store = NewEquipManager::instance();
    // These four are switched on by showEquipRow just before, so hiding them here works only in
    // that order.
    for (engine::Node* node : {_btn, _refinebtn, _btnWriting, _refinewrite}) {
        item::setShown(node, false);
    }
    const std::array<int32_t, 3> change = store->changeEquipVector(_thisId);
    static const char* const kStat[3] = {"攻", "防", "血"};
    // Collects only the stats that change, so the labels fill up without gaps. A change of {0, -5,
    // 12} puts "防-5" in red on the first label and "血+12" in green on the second, and hides the
    // third.
    std::vector<std::pair<std::string, int>> texts;
    for (int t = 0; t < 3; ++t) {
        if (change[static_cast<size_t>(t)] != 0) {
            const int32_t c = change[static_cast<size_t>(t)];
            // to_string writes a minus but no plus, so a gain gets its sign here.
            texts.emplace_back(std::string(kStat[t]) + (c > 0 ? "+" : "") + std::to_string(c),
                               c > 0 ? 1 : -1);
        }
    }
    for (size_t k = 0; k < 3; ++k) {
        engine::Node* label = _changeProp[k];
        if (k < texts.size()) {
            item::setText(label, texts[k].first);
            item::setShown(label, true);
            if (label != nullptr) {
                label->setColor(texts[k].second > 0 ? kGreen : kRed);
            }
        } else {
            item::setShown(label, false);
        }
    }
}

void NewEquipListCell::updateBaseInfo() {
    const zObject* item = Package::instance()->getItemById(_thisId);
    if (item == nullptr) {
        return;
    }
    const pb::itemlistdata_data& base = item->base();
    if (_head == nullptr && _icon != nullptr) {
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            // The head is placed by its lower left corner, so that corner lands on the icon's
            // position.
            head->ignoreAnchorPointForPosition(false);
            head->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            head->setPosition(_icon->getPosition());
            head->setTag(kHeadTag);
            addChild(head);
            ui::setRetained(_head, head);
        }
    }
    // Runs on each fill, as a reused row keeps its head but may show another item.
    if (_head != nullptr) {
        _head->loadDaoJuWithId(item->baseid(), 1, true);
        _head->setNumsVisible(false);
        _head->setButtonLongTouch(true);
    }
    const NewEquipManager* store = NewEquipManager::instance();
    // The item's type, not the panel usage, chooses the drawing; the usage only adds the last step
    // below.
    if (base.type() == NewEquipManager::kEquipType) {
        showEquipRow(*item);
    } else if (base.type() == NewEquipManager::kChipType) {
        showChipRow(*item);
    }
    item::setItemName(_name, item->baseid());
    // Has to follow the drawing above, which turns on buttons that the wear mode takes away again.
    switch (store->getPanelUsage()) {
        case NEWEQUIP_SHOW:
        case NEWEQUIP_CHIPS:
            // The labels may still carry the comparison from a time when the row was used for
            // choosing.
            for (engine::Node* label : _changeProp) {
                item::setShown(label, false);
            }
            break;
        case NEWEQUIP_WEAR:
            showWearChanges();
            break;
        default:
            break;
    }
}

void NewEquipListCell::setRecoverMode() {
    // Hides the equipment content and leaves the selection mark to tell the state. The id has to
    // be set before, as the store is asked about it.
    item::setShown(_equipLayer, false);
    const bool selected = NewEquipManager::instance()->getSelectedState(_thisId);
    if (selected && _recoverSp != nullptr) {
        // A high order keeps the mark above the row's other children; an unselected row needs
        // none, as its mark is hidden.
        _recoverSp->setZOrder(100);
    }
    item::setShown(_recoverSp, selected);
}

void NewEquipListCell::clickBtn(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickBtn();
}

void NewEquipListCell::clickBtn() {
    // One button with two jobs: it opens strengthening for a piece and asks for the combine for a
    // fragment. In the wear mode it is hidden and has no action.
    switch (NewEquipManager::instance()->getPanelUsage()) {
        case NEWEQUIP_SHOW:
            ui::mainFrame().switchTo(NewEquipStrengthPanel::msClassTypeName, false);
            if (auto* panel = ZovGuiManager::getPanel<NewEquipStrengthPanel>()) {
                panel->setThisId(_thisId);
                panel->updateBaseInfo();
            }
            break;
        case NEWEQUIP_CHIPS:
            if (const zObject* chip = Package::instance()->getItemById(_thisId)) {
                const uint32_t need = fragmentsNeeded(tbx::itemlistNewEquip(chip->base().id()).ne_part());
                if (need == 0) {
                    return;  // a row that names no count makes nothing
                }
                equip::NewEquipCompose request;
                // Sends the kind of fragment, not the single item. The outcome reaches the list
                // through the store's composed signal, so nothing is redrawn here.
                request.set_baseid(chip->base().id());
                CmdHandler::instance()->send_protomsg(request);
            }
            break;
        default:
            break;
    }
}

void NewEquipListCell::clickRefine(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickRefine();
}

void NewEquipListCell::clickRefine() {
    ui::mainFrame().switchTo(NewEquipRefinePanel::msClassTypeName, false);
    if (auto* panel = ZovGuiManager::getPanel<NewEquipRefinePanel>()) {
        // Type 2 tells the store that refining was entered from the list; it is set before the
        // panel is filled.
        NewEquipManager::instance()->setenterRefineType(2);
        panel->setThisId(_thisId);
        panel->updataBaseInfo();
    }
}

void NewEquipList::showFirstRow() {
    updateBaseInfo();
    // Puts the store into the show usage whatever it was before, refills the table and lights the
    // equipment tab.
    click(0);
}
