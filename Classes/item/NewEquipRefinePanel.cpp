/*
 * Draws one piece of equipment now and one star further, and sends the request for that step.
 * updataBaseInfo() is the hub, run by showCard() and again after a successful reply: it finds the
 * piece in Package by _thisId, reloads the star table, then fills either the next-star view or the
 * top-star view. A refine click changes nothing locally; the outcome arrives through the refined
 * signal, which is connected from onEnter() to onExit(). Cells, icons and the table are made on
 * first use, retained and reused, so changing views is mostly a matter of showing and hiding
 * nodes.
 */
#include "NewEquipRefinePanel.h"

#include <map>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CmdHandler.h"
#include "HeroHeader.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NewEquipCell.h"
#include "NewEquipDrawing.h"
#include "NewEquipList.h"
#include "NewEquipMainPanel.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "SoloPassData.h"
#include "TableCatalogue.h"
#include "TreasureRoutes.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/ui/UiHandlers.h"
#include "equip.pb.h"
#include "itemlistNewEquipJingLian.pb.h"
#include "notifymanager.h"
#include "unitdata.pb.h"
#include "zObject.h"

namespace {

const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kGrey(143, 143, 143);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// Centres the animation by half the panel's content size, so a 640 by 960 panel puts it at (320,
// 480). Returns null, with nothing added, when the node could not be made.
AnimateNode* playInMiddle(engine::Node* panel, const char* file) {
    AnimateNode* node = AnimateActionManager::instance()->createAniNode<AnimateNode>(file);
    if (node != nullptr) {
        const engine::Size size = panel->getContentSize();
        node->setPosition(size.width * 0.5f, size.height * 0.5f);
        panel->addChild(node);
    }
    return node;
}

// Entries can be null, as an icon is before it is made; they are handed to item::setShown()
// unchecked.
void showAll(std::initializer_list<engine::Node*> nodes, bool shown) {
    for (engine::Node* node : nodes) {
        item::setShown(node, shown);
    }
}

}  // namespace

NewEquipRefinePanel::NewEquipRefinePanel()
    : _members{"NewEquipRefinePanel.cpp",
               {
                   ZOV_MEMBER("equip1", _equipSpots[0]),
                   ZOV_MEMBER("equip2", _equipSpots[1]),
                   ZOV_MEMBER("equip3", _equipSpots[2]),
                   ZOV_MEMBER("material1", _materialSpots[0]),
                   ZOV_MEMBER("material2", _materialSpots[1]),
                   ZOV_MEMBER("cost", _cost),
                   ZOV_MEMBER("refinebtn", _refinebtn),
                   ZOV_MEMBER("materialbtn1", _materialbtn[0]),
                   ZOV_MEMBER("materialbtn2", _materialbtn[1]),
                   ZOV_MEMBER("refinetip", _refinetip),
                   ZOV_MEMBER("name1", _names[0]),
                   ZOV_MEMBER("name2", _names[1]),
                   ZOV_MEMBER("name3", _names[2]),
                   ZOV_MEMBER("heroname1", _heronames[0]),
                   ZOV_MEMBER("heroname2", _heronames[1]),
                   ZOV_MEMBER("heroname3", _heronames[2]),
                   ZOV_MEMBER("materallabel1", _materallabel[0]),
                   ZOV_MEMBER("materallabel2", _materallabel[1]),
                   ZOV_MEMBER("maxlevel", _maxlevel),
                   ZOV_MEMBER("adjustlayer", _adjustlayer),
                   ZOV_MEMBER("costlayer", _costlayer),
                   ZOV_MEMBER("maxlevelnode", _maxlevelnode),
                   ZOV_MEMBER("refinenode", _refinenode),
               }} {}

NewEquipRefinePanel::~NewEquipRefinePanel() {
    for (HeroHeader*& icon : _materials) {
        ui::releaseRetained(icon);
    }
    for (NewEquipCell*& cell : _cells) {
        ui::releaseRetained(cell);
    }
    // The panel is the table's data source and its delegate. Both links are cleared before the
    // reference is given up, so a table still held by its parent cannot call into a destroyed
    // panel.
    if (_table != nullptr) {
        _table->setDataSource(nullptr);
        _table->setTableDelegate(nullptr);
        ui::releaseRetained(_table);
    }
}

bool NewEquipRefinePanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    // Names listed in the constructor's table are bound here; a name it does not accept, or one
    // meant for another target, goes on to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NewEquipRefinePanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    using Button = void (NewEquipRefinePanel::*)(engine::Ref*, unsigned);
    // The click methods are overloaded, with a plain form for code and a sender form for the
    // layout, so each cast to Button is what selects the form a control can call.
    if (target == this) {
        if (selectorName == "clickBack") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipRefinePanel::clickBack));
        }
        if (selectorName == "clickRefine") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipRefinePanel::clickRefine));
        }
        if (selectorName == "clickMateral") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipRefinePanel::clickMateral));
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void NewEquipRefinePanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // The lambda holds a bare this, so the connection has to end in onExit(); replies that arrive
    // while the panel is off screen are not handled here.
    _refined = NewEquipManager::signals().refined.connect([this](uint32_t ret) { refined(ret); });
}

void NewEquipRefinePanel::onExit() {
    _refined.disconnect();
    CCBIPanel::onExit();
}

void NewEquipRefinePanel::refined(uint32_t ret) {
    // Codes other than 0, 1 and 2 leave the panel as it is, without a message. On 0 the piece is
    // read from Package again, so its new star must be stored there before the signal fires, or
    // the old star is drawn.
    switch (ret) {
        case 0:
            updataBaseInfo();
            playInMiddle(this, "UI_levelup");
            break;
        case 1:
            notifymanager::instance()->showmsg("主公您的材料不足", notifymanager::Notify2, 0.0f);
            break;
        case 2:
            notifymanager::instance()->showmsg("主公装备已经精炼到最高等级了", notifymanager::Notify2, 0.0f);
            break;
        default:
            break;
    }
}

// Money is held by the main character and not by the package, so its id is answered from there,
// with 0 while there is no character. Id 0 stands for an empty material slot and counts as 0
// without a lookup.
uint32_t NewEquipRefinePanel::have(uint32_t itemId) {
    if (itemId == kMoneyId) {
        const SceneMainCharacter* player = getMainCharacter();
        return player != nullptr ? player->getUserMoney() : 0;
    }
    return itemId == 0 ? 0 : Package::instance()->checkItemNum(itemId);
}

// Makes the cell once and returns the same one afterwards. The spot only marks the place: the cell
// becomes its sibling, one z-order above, which is why the spot must already have a parent. On
// failure the slot stays null and the next call tries again, so callers check the result.
NewEquipCell* NewEquipRefinePanel::cellAt(int k, engine::Node* spot) {
    if (_cells[k] == nullptr && spot != nullptr && spot->getParent() != nullptr) {
        if (NewEquipCell* cell = ZovGuiManager::createPanelOnly<NewEquipCell>()) {
            cell->ignoreAnchorPointForPosition(false);
            cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            cell->setPosition(spot->getPosition());
            spot->getParent()->addChild(cell, spot->getZOrder() + 1);
            ui::setRetained(_cells[k], cell);
        }
    }
    return _cells[k];
}

// Works like cellAt(), but the icon keeps its own anchor and is added at its default z-order. Null
// means that the spot is unbound or has no parent, or that the icon could not be made.
HeroHeader* NewEquipRefinePanel::materialAt(int k) {
    engine::Node* spot = _materialSpots[k];
    if (_materials[k] == nullptr && spot != nullptr && spot->getParent() != nullptr) {
        if (HeroHeader* icon = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            icon->setPosition(spot->getPosition());
            spot->getParent()->addChild(icon);
            ui::setRetained(_materials[k], icon);
        }
    }
    return _materials[k];
}

void NewEquipRefinePanel::updataBaseInfo() {
    NewEquipManager* store = NewEquipManager::instance();
    // Set before the lookup, so the manager learns the id even when the piece is gone. In that
    // case the previous drawing stays untouched.
    store->setRefineCardId(_thisId);
    const zObject* piece = Package::instance()->getItemById(_thisId);
    if (piece == nullptr) {
        return;
    }
    // The order of the steps matters: the table is reloaded before it is scrolled, and
    // showWearer() hides the third hero name, which showTopStar() may then show again.
    showStarTable();
    const bool worn = showWearer(*piece);
    const auto star = static_cast<int32_t>(piece->info.newequipstar());
    const int32_t top = store->getRefineMaxLevel();
    scrollToStar(star, top);
    if (star < top) {
        showNextStar(*piece);
    } else {
        showTopStar(*piece, worn);
    }
}

void NewEquipRefinePanel::showStarTable() {
    if (_table == nullptr && _adjustlayer != nullptr) {
        engine::TableView* table = engine::TableView::create(this, _adjustlayer->getContentSize());
        if (table != nullptr) {
            table->setTableDelegate(this);
            table->setDirection(engine::ScrollView::VERTICAL);
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            _adjustlayer->addChild(table);
            ui::setRetained(_table, table);
        }
    }
    // Reloaded on each draw, because the colour of a line depends on the piece's current star.
    if (_table != nullptr) {
        _table->reloadData();
    }
}

// The owner id is looked up among the monster cards, and no card means the piece is not worn. The
// name is written to all three labels, but the third belongs to the top-star view and stays hidden
// here.
bool NewEquipRefinePanel::showWearer(const zObject& piece) {
    const MonsterCard* wearer = MonsterCardManager::instance()->getCardById(piece.info.ne_ownerid());
    if (wearer != nullptr) {
        const std::string& heroName = tbx::unitdata().get(wearer->getBaseId()).name();
        for (engine::Node* label : _heronames) {
            item::setText(label, heroName);
        }
    }
    item::setShown(_heronames[0], wearer != nullptr);
    item::setShown(_heronames[1], wearer != nullptr);
    item::setShown(_heronames[2], false);
    return wearer != nullptr;
}

void NewEquipRefinePanel::scrollToStar(int32_t star, int32_t top) {
    if (star > 0 && _table != nullptr && _adjustlayer != nullptr) {
        float y = _adjustlayer->getContentSize().height - static_cast<float>(top - star + 1) * kLineHeight;
        if (y > 0.0f) {
            y = 0.0f;
        }
        _table->setContentOffset(engine::Vec2(0.0f, y));
    }
}

void NewEquipRefinePanel::showNextStar(const zObject& piece) {
    item::setShown(_refinenode, true);
    item::setShown(_maxlevelnode, false);
    // Both cells are given the same piece; the mode passed to updateRefineInfo() is what makes the
    // second one show the star to come.
    NewEquipCell* now = cellAt(0, _equipSpots[0]);
    NewEquipCell* next = cellAt(1, _equipSpots[1]);
    item::setItemNameFill(_names[0], piece.baseid());
    item::setItemNameFill(_names[1], piece.baseid());
    if (now != nullptr) {
        now->setThisId(_thisId);
        now->updateRefineInfo(NewEquipCell::kCurrentStar);
    }
    if (next != nullptr) {
        next->setThisId(_thisId);
        next->updateRefineInfo(NewEquipCell::kNextStar);
        // Undoes the hiding done by showTopStar(), since the cell is reused when the panel moves
        // on to another piece.
        next->setVisible(true);
    }
    showMaterials();
}

void NewEquipRefinePanel::showMaterials() {
    HeroHeader* icons[2] = {materialAt(0), materialAt(1)};
    const std::map<uint32_t, uint32_t> materials =
        NewEquipManager::instance()->getRefineCostMasterialById(_thisId);
    uint32_t ids[2] = {0, 0};
    uint32_t needs[2] = {0, 0};
    // The map is ordered by item id, so the lower id takes the first slot. With {120: 3, 450: 8},
    // slot 0 gets 120 and 3, slot 1 gets 450 and 8; entries after the second are left out.
    size_t k = 0;
    for (const auto& [id, count] : materials) {
        if (k == 2) {
            break;
        }
        ids[k] = id, needs[k] = count;
        ++k;
    }
    // Kept for clickMateral(), which receives just the button's tag. A slot without a material
    // holds 0.
    _materialIds[0] = static_cast<int32_t>(ids[0]);
    _materialIds[1] = static_cast<int32_t>(ids[1]);
    const bool second = materials.size() > 1;
    if (second && icons[1] != nullptr) {
        icons[1]->loadDaoJuWithId(ids[1], static_cast<int>(needs[1]), true);
        icons[1]->setNumsVisible(false);
    }
    // This shows or hides the second source button along with the rest of its slot; the loop below
    // then decides the button again by whether stages drop the material, so it has to run later.
    showAll({_materallabel[1], _materialSpots[1], icons[1], _materialbtn[1]}, second);
    if (!second) {
        needs[1] = 0;
    }
    if (icons[0] != nullptr) {
        icons[0]->loadDaoJuWithId(ids[0], static_cast<int>(needs[0]), true);
        icons[0]->setNumsVisible(false);
        icons[0]->setVisible(true);
    }
    // A material some solo stages drop is reached through its source
    // button, which covers the icon; one that none drops shows its
    // details on the icon's own touch and long touch.
    SoloPassData* solo = getSoloPassData();
    for (int m = 0; m < 2; ++m) {
        const bool dropped = !solo->getPassListInfoById(ids[m]).empty();
        item::setShown(_materialbtn[m], dropped);
        if (icons[m] != nullptr) {
            icons[m]->setIsTouchBeginFalse(dropped);
            icons[m]->setButtonEnable(!dropped);
            icons[m]->setButtonLongTouch(!dropped);
        }
    }
    for (int m = 0; m < 2; ++m) {
        const uint32_t owned = have(ids[m]);
        // The label reads owned/needed, for example "5/8" in red or "8/8" in white. An unused slot
        // comes out as "0/0".
        item::setText(_materallabel[m], std::to_string(owned) + "/" + std::to_string(needs[m]));
        if (_materallabel[m] != nullptr) {
            _materallabel[m]->setColor(owned >= needs[m] ? kWhite : kRed);
        }
    }
}

void NewEquipRefinePanel::showTopStar(const zObject& piece, bool worn) {
    showAll({_refinebtn, _refinenode, _costlayer}, false);
    item::setShown(_maxlevelnode, true);
    item::setShown(_heronames[2], worn);
    // The stored pointers are used directly instead of materialAt() and cellAt(), so nothing is
    // created merely to be hidden.
    showAll({_materials[0], _materials[1], _cells[1]}, false);
    if (NewEquipCell* only = cellAt(2, _equipSpots[2])) {
        only->setThisId(_thisId);
        only->updateRefineInfo(NewEquipCell::kCurrentStar);
    }
    item::setItemNameFill(_names[2], piece.baseid());
}

engine::Size NewEquipRefinePanel::cellSizeForTable(engine::TableView* /*table*/) {
    // The height must stay equal to the one scrollToStar() reckons with, or the table stops at the
    // wrong line.
    return engine::Size(530.0f, kLineHeight);
}

unsigned NewEquipRefinePanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const int32_t top = NewEquipManager::instance()->getRefineMaxLevel();
    // One line for each star from 1 up. The test keeps a negative level from turning into a huge
    // count in the cast: -1 would become 4294967295.
    return top > 0 ? static_cast<unsigned>(top) : 0u;
}

// A cell that scrolled out is reused, and its line is found again by kRowTag. If the line could
// not be made, the table still gets a valid but empty cell.
engine::TableViewCell* NewEquipRefinePanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    NewEquipRefineCell* line = nullptr;
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        line = ZovGuiManager::createPanelOnly<NewEquipRefineCell>();
        if (line != nullptr) {
            line->setTag(kRowTag);
            cell->addChild(line);
        }
    } else {
        line = dynamic_cast<NewEquipRefineCell*>(cell->getChildByTag(kRowTag));
    }
    const zObject* piece = Package::instance()->getItemById(_thisId);
    if (line != nullptr && piece != nullptr) {
        line->updateCell(static_cast<int>(idx), piece->baseid(), piece->info.newequipstar());
    }
    return cell;
}

void NewEquipRefinePanel::scrollViewDidScroll(engine::ScrollView* view) {
    const engine::Vec2 offset = view->getContentOffset();
    engine::EngineLog::log("temPoint: %f %f", static_cast<double>(offset.x), static_cast<double>(offset.y));
}

void NewEquipRefinePanel::clickRefine(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickRefine();
}

void NewEquipRefinePanel::clickRefine() {
    const zObject* piece = Package::instance()->getItemById(_thisId);
    if (piece == nullptr) {
        return;
    }
    // Only the star is tested before sending. A shortage of materials is reported by the reply, as
    // code 1 in refined().
    if (static_cast<int32_t>(piece->info.newequipstar()) < NewEquipManager::instance()->getRefineMaxLevel()) {
        equip::NewEquipRefine request;
        request.set_objid(_thisId);
        CmdHandler::instance()->send_protomsg(request);
    } else {
        notifymanager::instance()->showmsg("已强化至最大等级", notifymanager::Notify2, 0.0f);
    }
}

void NewEquipRefinePanel::clickMateral(engine::Ref* sender, unsigned /*event*/) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    clickMateral(node != nullptr ? node->getTag() : 0);
}

void NewEquipRefinePanel::clickMateral(int tag) {
    // Tags count from 1 and the array from 0, so tag 2 reads _materialIds[1]. Any other tag,
    // including the 0 given for a sender that is not a node, asks for item 0.
    const int32_t material = tag == 1 || tag == 2 ? _materialIds[tag - 1] : 0;
    item::treasureRoutes().showMaterialInfo(this, static_cast<uint32_t>(material));
}

void NewEquipRefinePanel::clickBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickBack();
}

void NewEquipRefinePanel::clickBack() {
    ui::MainFrame& frame = ui::mainFrame();
    bool switched = false;
    // When the frame has no page to go back to, it is switched to the main equipment page instead.
    // The list is clicked only if that switch did not happen.
    if (frame.present() && !frame.goBack()) {
        frame.switchTo(NewEquipMainPanel::msClassTypeName, false);
        switched = true;
    }
    if (NewEquipMainPanel* page = ZovGuiManager::getPanel<NewEquipMainPanel>()) {
        page->updateBaseInfo();
    }
    if (!switched) {
        if (NewEquipList* list = ZovGuiManager::getPanel<NewEquipList>()) {
            list->click(0);
        }
    }
}

NewEquipRefineCell::NewEquipRefineCell()
    : _members{"NewEquipRefineCell.cpp", {ZOV_MEMBER("_tip", _tip), ZOV_MEMBER("startlevel", _startlevel)}} {}

bool NewEquipRefineCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void NewEquipRefineCell::updateCell(int line, uint32_t itemId, uint32_t star) {
    item::setText(_startlevel, std::to_string(line + 1));
    const auto key = itemId * 100 + static_cast<uint32_t>(line) + 1;
    item::setText(_tip, tbx::itemlistNewEquipJingLian(key).des());
    if (_tip != nullptr) {
        _tip->setColor(static_cast<uint32_t>(line) < star ? kGreen : kGrey);
    }
}

void NewEquipRefinePanel::showCard(uint64_t cardId) {
    // setThisId() just stores the id, so it has to come before the draw, which reads it.
    setThisId(cardId);
    updataBaseInfo();
}
