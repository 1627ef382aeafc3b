/*
 * Fills a tips window for one piece and turns its buttons into requests or page switches. A bag
 * piece is looked up by the stored id, and its set rows are drawn in the same pass; a piece handed
 * in as an object takes the second pair of overloads, where the caller also supplies the number of
 * active set rows. Both ways share the helpers for head, star, main stat and buttons, and the head
 * has to come before the star, which is stacked relative to it. The buttons pass their choice on
 * through NewEquipManager or directly to the panel they open.
 */
#include "NewEquipInfoPanel.h"

#include "CmdHandler.h"
#include "HeroHeader.h"
#include "MainFrame.h"
#include "NewEquipDrawing.h"
#include "NewEquipList.h"
#include "NewEquipMainPanel.h"
#include "NewEquipManager.h"
#include "NewEquipRefinePanel.h"
#include "NewEquipStrengthPanel.h"
#include "NumberCast.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Control.h"
#include "engine/ui/UiHandlers.h"
#include "equip.pb.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistNewEquipGroup.pb.h"
#include "itemlistdata.pb.h"
#include "zObject.h"

namespace {

const engine::Color3B kGreen(0, 255, 0);

}  // namespace

int32_t getSuitPropCooki(const zObject* object, int32_t pieces, int32_t stat) {
    if (object == nullptr) {
        return 0;
    }
    const uint32_t group = tbx::itemlistNewEquip(object->baseid()).ne_group();
    // The key joins set and piece count in one number: set 3 with 2 pieces reads row 3002. This
    // keeps sets apart as long as the piece count stays below 1000.
    const auto& row = tbx::itemlistNewEquipGroup(group * 1000 + static_cast<uint32_t>(pieces));
    switch (stat) {
        case 1:
            return Zov::clampedTo<int32_t>(row.ne_atk());
        case 2:
            return Zov::clampedTo<int32_t>(row.ne_def());
        case 3:
            return Zov::clampedTo<int32_t>(row.ne_hp());
        default:
            return 0;
    }
}

// The digit in a layout name is the row counted from 1, not the number of pieces: "attack1" lands
// in _setRows[0][1] and shows the attack bonus for two pieces.
NewEquipInfoPanel::NewEquipInfoPanel()
    : _members{"NewEquipInfoPanel.cpp",
               {
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("name", _name),
                   ZOV_MEMBER("prop", _prop),
                   ZOV_MEMBER("propNum", _propNum),
                   ZOV_MEMBER("level", _level),
                   ZOV_MEMBER("desc", _desc),
                   ZOV_MEMBER("num1", _setRows[0][0]),
                   ZOV_MEMBER("attack1", _setRows[0][1]),
                   ZOV_MEMBER("defend1", _setRows[0][2]),
                   ZOV_MEMBER("blood1", _setRows[0][3]),
                   ZOV_MEMBER("num2", _setRows[1][0]),
                   ZOV_MEMBER("attack2", _setRows[1][1]),
                   ZOV_MEMBER("defend2", _setRows[1][2]),
                   ZOV_MEMBER("blood2", _setRows[1][3]),
                   ZOV_MEMBER("num3", _setRows[2][0]),
                   ZOV_MEMBER("attack3", _setRows[2][1]),
                   ZOV_MEMBER("defend3", _setRows[2][2]),
                   ZOV_MEMBER("blood3", _setRows[2][3]),
                   ZOV_MEMBER("downBtn", _downBtn),
                   ZOV_MEMBER("changeBtn", _changeBtn),
                   ZOV_MEMBER("strengthBtn", _strengthBtn),
                   ZOV_MEMBER("downLabel", _downLabel),
                   ZOV_MEMBER("changeLabel", _changeLabel),
                   ZOV_MEMBER("strengthLabel", _strengthLabel),
                   ZOV_MEMBER("starnode", _starnode),
                   ZOV_MEMBER("starlevel", _starlevel),
                   ZOV_MEMBER("m_pRefineNode", _refineNode),
               }} {}

NewEquipInfoPanel::~NewEquipInfoPanel() {
    ui::releaseRetained(_head);
}

bool NewEquipInfoPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NewEquipInfoPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    using Button = void (NewEquipInfoPanel::*)(engine::Ref*, unsigned);
    if (target == this) {
        if (selectorName == "clickClose") {
            // Each click method exists with and without arguments, so the cast is needed to name
            // the overload the button can call. The two-argument ones only forward.
            return engine::controlHandler(this, static_cast<Button>(&NewEquipInfoPanel::clickClose));
        }
        if (selectorName == "clickDown") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipInfoPanel::clickDown));
        }
        if (selectorName == "clickChange") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipInfoPanel::clickChange));
        }
        if (selectorName == "clickStrength") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipInfoPanel::clickStrength));
        }
        if (selectorName == "clickRefine") {
            return engine::controlHandler(this, static_cast<Button>(&NewEquipInfoPanel::clickRefine));
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void NewEquipInfoPanel::onEnter() {
    CCBIPanel::onEnter();
    // While the tips are on screen they take the touches, so the page below does not react; onExit
    // gives the normal mode back.
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

void NewEquipInfoPanel::onExit() {
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void NewEquipInfoPanel::showHead(uint32_t itemId) {
    // Built on the first fill only, and only when the icon has a parent to host the head. A later
    // fill reuses the head and just loads the other item into it.
    if (_head == nullptr && _icon != nullptr && _icon->getParent() != nullptr) {
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            head->setPosition(_icon->getPosition());
            _icon->getParent()->addChild(head, kHeadZOrder);
            ui::setRetained(_head, head);
        }
    }
    if (_head != nullptr) {
        _head->loadDaoJuWithId(itemId, 1, true);
        _head->setNumsVisible(false);
    }
}

void NewEquipInfoPanel::showStar(uint32_t star) {
    // Star 0 means the piece was not refined yet: the badge is hidden and its number is left
    // alone, as nobody sees it.
    item::setShown(_starnode, star >= 1);
    if (star >= 1) {
        if (_starnode != nullptr && _head != nullptr) {
            // Puts the badge one step above the head, which would otherwise cover it: with the
            // head at 10 the badge goes to 11. This is why showHead runs before showStar in both
            // fills.
            _starnode->setZOrder(_head->getZOrder() + 1);
        }
        item::setText(_starlevel, std::to_string(star));
    }
}

void NewEquipInfoPanel::showMainStat(uint32_t itemId, int32_t value) {
    const pb::itemlistNewEquip_NewEquip& row = tbx::itemlistNewEquip(itemId);
    // The first non-zero base stat decides the label, in the order attack, defence, life. A row
    // with attack 0 and defence 40 reads as defence, even if it also has life.
    const char* name = row.ne_atk() != 0   ? "攻击+"
                       : row.ne_def() != 0 ? "防御+"
                       : row.ne_hp() != 0  ? "生命+"
                                           : "";
    item::setText(_prop, name);
    // Without any base stat the passed value is ignored and a plain 0 is shown beside an empty
    // label.
    item::setText(_propNum, *name == '\0' ? "0" : std::to_string(value));
}

void NewEquipInfoPanel::setButtons(bool worn) {
    for (engine::Node* node : {_downBtn, _changeBtn}) {
        if (auto* button = dynamic_cast<engine::Control*>(node)) {
            // Taking off and changing make sense only for a piece that somebody wears, so both
            // buttons are disabled for an unworn one. Strengthen and refine do not depend on a
            // wearer and are not touched here.
            button->setEnabled(worn);
        }
    }
}

void NewEquipInfoPanel::updateBaseInfo() {
    const zObject* piece = Package::instance()->getItemById(_thisId);
    // The piece may have left the bag since the id was set; the panel then keeps what it showed
    // before.
    if (piece == nullptr) {
        return;
    }
    const NewEquipManager* store = NewEquipManager::instance();
    showHead(piece->baseid());
    showStar(piece->info.newequipstar());
    item::setItemName(_name, piece->baseid());
    showMainStat(piece->baseid(), store->getEquipPropValue(_thisId, 0));
    // Level and cap in one text: level 5 with a cap of 60 reads "5/60".
    item::setText(_level,
                  std::to_string(piece->info.newequiplv()) + "/" + std::to_string(store->getMaxStrLevel()));
    item::setText(_desc, piece->base().description());
    // Owner id 0 stands for a piece that no hero wears.
    setButtons(piece->info.ne_ownerid() != 0);
    updateSuitInfo();
}

// The stat is computed from the object itself, not through the bag, where a piece of another
// player cannot be found by id. The set rows are not filled here: the caller follows up with
// updateSuitInfo(object, active).
void NewEquipInfoPanel::updateBaseInfo(const zObject* object) {
    if (object == nullptr) {
        return;
    }
    showHead(object->baseid());
    showStar(object->info.newequipstar());
    item::setText(_name, object->base().name());
    showMainStat(object->baseid(), NewEquipManager::instance()->getEquipPropValueCooki(object, 0));
    item::setText(_level, std::to_string(object->info.newequiplv()));
    item::setText(_desc, object->base().description());
    setButtons(object->info.ne_ownerid() != 0);
    // All controls go, captions included, because the labels are separate nodes and would stay
    // behind without their buttons. The requests behind them work on _thisId, which this fill does
    // not set.
    for (engine::Node* node :
         {_downBtn, _changeBtn, _strengthBtn, _downLabel, _changeLabel, _strengthLabel, _refineNode}) {
        item::setShown(node, false);
    }
}

void NewEquipInfoPanel::colourSetRows(int32_t active) {
    // A count of 0 means no bonus is active, and a count above the number of rows would index past
    // the array, so neither colours anything.
    if (active < 1 || active > kSetRows) {
        return;
    }
    // Bonuses add up from the smallest: with active 2 the rows for two and three pieces turn
    // green, and the row for four keeps its colour.
    for (int k = 0; k < active; ++k) {
        for (engine::Node* label : _setRows[k]) {
            if (label != nullptr) {
                label->setColor(kGreen);
            }
        }
    }
}

void NewEquipInfoPanel::updateSuitInfo() {
    const NewEquipManager* store = NewEquipManager::instance();
    for (int k = 0; k < kSetRows; ++k) {
        // Row k stands for k + 2 pieces, so the three rows cover 2, 3 and 4. The last argument is
        // the stat: 1 attack, 2 defence, 3 life.
        item::setText(_setRows[k][1], "攻击+" + std::to_string(store->getSuitProp(_thisId, k + 2, 1)));
        item::setText(_setRows[k][2], "防御+" + std::to_string(store->getSuitProp(_thisId, k + 2, 2)));
        item::setText(_setRows[k][3], "血量+" + std::to_string(store->getSuitProp(_thisId, k + 2, 3)));
    }
    colourSetRows(store->getActiveSuitNum(_thisId));
}

void NewEquipInfoPanel::updateSuitInfo(const zObject* object, int32_t active) {
    for (int k = 0; k < kSetRows; ++k) {
        // Same row and stat numbering as for a bag piece, but read from the object's own table
        // row.
        item::setText(_setRows[k][1], "攻击+" + std::to_string(getSuitPropCooki(object, k + 2, 1)));
        item::setText(_setRows[k][2], "防御+" + std::to_string(getSuitPropCooki(object, k + 2, 2)));
        item::setText(_setRows[k][3], "血量+" + std::to_string(getSuitPropCooki(object, k + 2, 3)));
    }
    colourSetRows(active);
}

void NewEquipInfoPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickClose();
}

void NewEquipInfoPanel::clickClose() {
    removeFromParent();
}

void NewEquipInfoPanel::clickDown(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickDown();
}

void NewEquipInfoPanel::clickDown() {
    equip::NewEquipUnwear request;
    request.set_itemid(_thisId);
    // The panel does not wait for the answer: it closes at once, and the pages that show the piece
    // have to follow the change themselves.
    CmdHandler::instance()->send_protomsg(request);
    removeFromParent();
}

void NewEquipInfoPanel::clickChange(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickChange();
}

void NewEquipInfoPanel::clickChange() {
    NewEquipManager* store = NewEquipManager::instance();
    // Tells the store which piece is to be replaced, before the list of candidates opens.
    store->setOriEquipId(_thisId);
    const zObject* piece = Package::instance()->getItemById(_thisId);
    if (piece == nullptr) {
        return;
    }
    // The piece's type is the position it occupies, so the list can offer pieces for that same
    // place.
    const auto position = static_cast<int32_t>(tbx::itemlistNewEquip(piece->baseid()).ne_type());
    if (ui::MainFrame& frame = ui::mainFrame(); frame.present()) {
        store->setPosition(position);
        frame.switchTo(NewEquipList::msClassTypeName, false);
        // The usage must be set before the list is filled below: the list reads it to choose its
        // container, its sort order and whether the tabs show.
        store->setPanelUsage(NEWEQUIP_WEAR);
        if (NewEquipList* list = ZovGuiManager::getPanel<NewEquipList>()) {
            list->updateBaseInfo();
            list->refreshTableView();
        }
    }
    // The marker is reset for this hero and position only while the equipment page exists.
    if (ZovGuiManager::getPanel<NewEquipMainPanel>() != nullptr) {
        store->resetTodayRedPointInfo(store->getHeroIndex(), position, false);
    }
    removeFromParent();
}

void NewEquipInfoPanel::clickStrength(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickStrength();
}

void NewEquipInfoPanel::clickStrength() {
    ui::mainFrame().switchTo(NewEquipStrengthPanel::msClassTypeName, false);
    // The panel exists only once the switch has gone through, so it is fetched afterwards and
    // tested. Its id has to be set before it fills itself.
    if (auto* panel = ZovGuiManager::getPanel<NewEquipStrengthPanel>()) {
        panel->setThisId(_thisId);
        panel->updateBaseInfo();
    }
}

void NewEquipInfoPanel::clickRefine(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickRefine();
}

void NewEquipInfoPanel::clickRefine() {
    ui::mainFrame().switchTo(NewEquipRefinePanel::msClassTypeName, false);
    if (auto* panel = ZovGuiManager::getPanel<NewEquipRefinePanel>()) {
        // Records the entrance, 1 for these tips and 2 for a list row, before the refining panel
        // is filled.
        NewEquipManager::instance()->setenterRefineType(1);
        panel->setThisId(_thisId);
        panel->updataBaseInfo();
    }
}
