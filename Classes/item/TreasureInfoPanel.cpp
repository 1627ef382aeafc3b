/*
 * Draws one treasure's details: name, level, experience, main attribute, star effects, strengthen
 * bonus and the heroes it has bonds with. Everything passes through updateBaseInfoByBaseId, which
 * works either from the bag item Package names as the treasure info id or from figures the caller
 * supplies. The bond step fills parallel lists that the touch handlers later index to show a tip
 * while a hero is pressed. The buttons lead on to the strengthen, change and take-off panels,
 * handing over state through Package and the target panel's setters before refreshing it. The item
 * helpers defined here are shared with other treasure panels.
 */
#include "TreasureInfoPanel.h"

#include <cstdio>

#include "ArtifactsCombine.h"
#include "EquipmentPanel.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "ItemDrawing.h"
#include "MainFrame.h"
#include "PanelMultiplex.h"
#include "RelationData.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TreasureBondTip.h"
#include "TreasureDown.h"
#include "TreasureDrawing.h"
#include "TreasureRoutes.h"
#include "TreasureStrengthenPanel.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistupgrade.pb.h"
#include "star_effect_data.pb.h"
#include "unitdata.pb.h"
#include "zObject.h"

namespace {

// Star effect rows: light grey once the level has reached them, darker grey before.
const engine::Color3B kReached(219, 219, 219);
const engine::Color3B kNotReached(129, 125, 127);
const engine::Color3B kBonus(108, 234, 45);

void colour(engine::Node* node, const engine::Color3B& c) {
    if (node != nullptr) {
        node->setColor(c);
    }
}

void enable(engine::ControlButton* button, bool on) {
    if (button != nullptr) {
        button->setEnabled(on);
    }
}

}  // namespace

// The answer depends on the parent at the time of the call: the whole screen inside a
// PanelMultiplex, the default needs under another parent or with none, since the cast of a null
// parent is null too.
ui::FrameNeeds TreasureInfoPanel::frameNeeds() const {
    return dynamic_cast<PanelMultiplex*>(getParent()) != nullptr ? ui::FrameNeeds::wholeScreen()
                                                                 : ui::FrameNeeds();
}

namespace item {

// "%.0f" of an integer-valued table's value, else "%.2f%".
std::string treasureValue(double value, bool integral) {
    char text[64];
    // The doubled percent sign prints a single one: 12.5 from a percentage table becomes "12.50%",
    // while 120 from an integer table becomes "120".
    std::snprintf(text, sizeof text, integral ? "%.0f" : "%.2f%%", value);
    return text;
}

// Life, attack and defence have two columns, and tableDataIsInt picks which one counts for this
// row. The other attributes have one column and ignore that choice; a type not listed gives 0.
double tableMainValue(unsigned equipId, int type) {
    const pb::equipmentdata_equipment& row = tbx::equipmentdata(equipId);
    const bool integral = Package::tableDataIsInt(static_cast<int>(equipId));
    switch (type) {
        case PROPERTY_LIFE:
            return integral ? row.equip_hp_int() : row.equip_hp();
        case PROPERTY_ATTACK:
            return integral ? row.equip_atk_int() : row.equip_atk();
        case PROPERTY_DEFENCE:
            return integral ? row.equip_def_int() : row.equip_def();
        case PROPERTY_CRITICAL:
            return row.equip_cri();
        case PROPERTY_CRITICAL_DEFENCE:
            return row.equip_cridef();
        case PROPERTY_HIT:
            return row.equip_hit();
        case PROPERTY_DODGE:
            return row.equip_dodge();
        case PROPERTY_SKILL_POINTS:
            return row.equip_sp();
        default:
            return 0.0;
    }
}

// The experience bar made once from its sprite: a bar filling from the left
// in the sprite's place, above it the labels.
engine::ProgressTimer* makeExpBar(engine::Node* sprite, std::initializer_list<engine::Node*> labels) {
    auto* source = dynamic_cast<engine::Sprite*>(sprite);
    // Without a parent there is nowhere to put the bar. Null leaves the caller's pointer empty, so
    // refreshExpBar tries again at the next refresh.
    if (source == nullptr || source->getParent() == nullptr) {
        return nullptr;
    }
    engine::ProgressTimer* bar = engine::ProgressTimer::create(source);
    if (bar == nullptr) {
        return nullptr;
    }
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Only the horizontal axis changes with the percentage, and the midpoint at x 0 pins the left
    // edge, so the bar grows to the right at full height.
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setMidpoint(engine::Vec2(0.0f, 1.0f));
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    bar->setPosition(source->getPosition());
    source->getParent()->addChild(bar, 1);
    for (engine::Node* label : labels) {
        if (label != nullptr) {
            // The bar sits at z-order 1, so the labels need 2 or the filled part would cover the
            // numbers.
            label->setZOrder(2);
        }
    }
    // Left visible, the full-length sprite would show behind a partly filled bar and make it look
    // complete.
    source->setVisible(false);
    return bar;
}

HeroHeader* makeHeadOn(engine::Node* placeholder) {
    if (placeholder == nullptr || placeholder->getParent() == nullptr) {
        return nullptr;
    }
    HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>();
    if (head != nullptr) {
        const engine::Size size = placeholder->getContentSize();
        // The head goes in as a sibling of the placeholder, so both share one coordinate space.
        // Half the size is added because the placeholder's position is taken as its lower left
        // corner: at (100, 40) and 80 by 80, the head lands on (140, 80).
        head->setPosition(placeholder->getPosition().x + size.width / 2,
                          placeholder->getPosition().y + size.height / 2);
        head->setButtonLongTouch(false);
        placeholder->getParent()->addChild(head);
    }
    return head;
}

// The head is used unchecked, so callers must test the result of makeHeadOn first. The count of 1
// given to the load is hidden again straight after.
void showTreasureHead(HeroHeader* head, unsigned baseId, int level) {
    head->setItemId(baseId);
    head->loadDaoJuWithId(baseId, 1, true);
    head->setNumsVisible(false);
    head->setEnhanceLevel(level, true);
}

}  // namespace item

// Ties the node names of the layout to fields. The layout numbers its rows from 1 and the arrays
// from 0, so "friend1" fills _friend[0]. The strings are lookup keys and must match the layout
// letter for letter, including spellings such as "activiteNum".
TreasureInfoPanel::TreasureInfoPanel()
    : _members{"TreasureInfoPanel.cpp",
               {ZOV_MEMBER("icon", _icon),
                ZOV_MEMBER("name", _name),
                ZOV_MEMBER("curExp", _curExp),
                ZOV_MEMBER("slash", _slash),
                ZOV_MEMBER("needExp", _needExp),
                ZOV_MEMBER("expBar", _expBar),
                ZOV_MEMBER("expBg", _expBg),
                ZOV_MEMBER("curProperty", _curProperty),
                ZOV_MEMBER("nextProperty", _nextProperty),
                ZOV_MEMBER("extraProp", _extraProp),
                ZOV_MEMBER("activateProp1", _activateProp[0]),
                ZOV_MEMBER("activateProp2", _activateProp[1]),
                ZOV_MEMBER("activateProp3", _activateProp[2]),
                ZOV_MEMBER("activateProp4", _activateProp[3]),
                ZOV_MEMBER("activiteNum1", _activiteNum[0]),
                ZOV_MEMBER("activiteNum2", _activiteNum[1]),
                ZOV_MEMBER("activiteNum3", _activiteNum[2]),
                ZOV_MEMBER("activiteNum4", _activiteNum[3]),
                ZOV_MEMBER("noProp1", _noProp[0]),
                ZOV_MEMBER("noProp2", _noProp[1]),
                ZOV_MEMBER("noProp3", _noProp[2]),
                ZOV_MEMBER("noProp4", _noProp[3]),
                ZOV_MEMBER("strengthenDesc", _strengthenDesc),
                ZOV_MEMBER("strengthenPro", _strengthenPro),
                ZOV_MEMBER("strongImg", _strongImg),
                ZOV_MEMBER("limitImg", _limitImg),
                ZOV_MEMBER("noAddNature", _noAddNature),
                ZOV_MEMBER("friendLayer", _friendLayer),
                ZOV_MEMBER("friend1", _friend[0]),
                ZOV_MEMBER("friend2", _friend[1]),
                ZOV_MEMBER("friend3", _friend[2]),
                ZOV_MEMBER("friend4", _friend[3]),
                ZOV_MEMBER("friend5", _friend[4]),
                ZOV_MEMBER("friend6", _friend[5]),
                ZOV_MEMBER("friend7", _friend[6]),
                ZOV_MEMBER("friend8", _friend[7]),
                ZOV_MEMBER("line1", _line[0]),
                ZOV_MEMBER("line2", _line[1]),
                ZOV_MEMBER("line3", _line[2]),
                ZOV_MEMBER("line4", _line[3]),
                ZOV_MEMBER("line5", _line[4]),
                ZOV_MEMBER("line6", _line[5]),
                ZOV_MEMBER("line7", _line[6]),
                ZOV_MEMBER("line8", _line[7]),
                ZOV_MEMBER("friendWriting", _friendWriting),
                ZOV_MEMBER("hasNoFriend", _hasNoFriend),
                ZOV_MEMBER("changeBtn", _changeBtn),
                ZOV_MEMBER("downBtn", _downBtn),
                ZOV_MEMBER("strengthBtn", _strengthBtn)}} {}

// Gives back the references setRetained took when the bar, the head and the bond tip were first
// made.
TreasureInfoPanel::~TreasureInfoPanel() {
    ui::releaseRetained(_progress);
    ui::releaseRetained(_header);
    ui::releaseRetained(_friendTip);
}

bool TreasureInfoPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler TreasureInfoPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    using Action = void (TreasureInfoPanel::*)();
    if (target == this) {
        // Another argument-less button action needs just a row here, as the actions share one
        // member pointer type. Names not in the table fall through to the base class.
        static const struct {
            const char* name;
            Action action;
        } kButtons[] = {{"clickClose", &TreasureInfoPanel::clickClose},
                        {"clickChange", &TreasureInfoPanel::clickChange},
                        {"clickStrengthen", &TreasureInfoPanel::clickStrengthen},
                        {"clickDown", &TreasureInfoPanel::clickDown}};
        for (const auto& entry : kButtons) {
            if (selectorName == entry.name) {
                // Copied into a local so the lambda can capture the pointer by value and does not
                // depend on the loop variable.
                const Action action = entry.action;
                return [this, action](engine::Ref* sender, unsigned event) { button(sender, event, action); };
            }
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void TreasureInfoPanel::button(engine::Ref* /*sender*/, unsigned /*event*/,
                               void (TreasureInfoPanel::*action)()) {
    (this->*action)();
}

// Redraws from the bag item on entering. A view filled by base id therefore has to be set after
// the panel has entered, or this refresh replaces it.
void TreasureInfoPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void TreasureInfoPanel::refreshView() {
    // With byBaseId false the other arguments are placeholders; each one is overwritten from the
    // bag item or with zero.
    updateBaseInfoByBaseId(0, false, 0, 0, 0.0, 0);
}

// Two modes: byBaseId true draws the figures passed in, for a treasure that need not be in the
// bag; false ignores them and reads the bag item. Besides drawing, it records _baseId and rebuilds
// the bond lists the touch handlers use.
void TreasureInfoPanel::updateBaseInfoByBaseId(unsigned int baseId, bool byBaseId, int level, int exp,
                                               double mainValue, uint64_t ownerId) {
    if (!byBaseId) {
        const zObject* item = Package::instance()->getItemById(Package::instance()->getTreasureInfoId());
        if (item != nullptr) {
            baseId = item->base().item_id();
            level = static_cast<int>(item->info.equipdata().equiplevel());
            exp = static_cast<int>(item->getEquipExp());
            ownerId = item->info.ownerid();
            mainValue = item->getEquipProperty(Package::getMainProp(baseId));
        } else {
            // No such item in the bag: the figures are cleared as well, so the caller's arguments
            // cannot be drawn as if they belonged to a held treasure.
            baseId = 0;
            level = 0;
            exp = 0;
            ownerId = 0;
            mainValue = 0.0;
        }
    }
    _baseId = baseId;
    const pb::equipmentdata_equipment& equip = tbx::equipmentdata(baseId);
    const PROPERTY_TYPE main = Package::getMainProp(baseId);
    const bool integral = Package::tableDataIsInt(static_cast<int>(baseId));
    // A caller without a main value passes 0 and gets the table's base value. A bag item keeps its
    // own figure, even 0.
    if (byBaseId && mainValue <= 0.0) {
        mainValue = item::tableMainValue(baseId, main);
    }

    // Name with its level.
    item::setItemName(_name, baseId);
    const std::string itemName = tbx::itemlistdata(baseId).name();
    // Level 0 shows the bare name, level 5 adds " +5".
    item::setText(_name, level > 0 ? itemName + " +" + std::to_string(level) : itemName);

    // Experience.
    const uint32_t need =
        tbx::itemlistupgrade(equip.equip_grow_id() * 10000 + static_cast<uint32_t>(level) + 1).exp();
    // At the level limit there is no next level to count towards, so dashes replace both numbers.
    if (level >= static_cast<int>(equip.equip_level_max())) {
        item::setText(_curExp, "-");
        item::setText(_needExp, "-");
    } else {
        item::setText(_curExp, std::to_string(exp));
        item::setText(_needExp, std::to_string(need));
    }
    refreshExpBar(exp, need);

    // Main attribute now and at the next level, and the second one.
    const std::string propName = Package::getPropNameByType(main);
    item::setText(_curProperty, propName + " +" + item::treasureValue(mainValue, integral));
    // The preview is the current value plus one level's growth, not a table value. An integer
    // table at 120 with grow_int 15 shows 135; a percentage table adds equip_ability_grow instead.
    const double next =
        mainValue + (integral ? static_cast<double>(equip.grow_int()) : equip.equip_ability_grow());
    item::setText(_nextProperty, propName + "   " + item::treasureValue(next, integral));
    item::setText(_extraProp, Package::getTreSecondPropStr(static_cast<int>(baseId)));

    showStarEffects(baseId, level);
    showStrengthenBonus(equip, level);

    // The item head.
    if (_header == nullptr) {
        // Made on the first refresh and kept; later refreshes redraw the same head, so heads do
        // not pile up on the icon.
        ui::setRetained(_header, item::makeHeadOn(_icon));
    }
    if (_header != nullptr) {
        item::showTreasureHead(_header, baseId, level);
    }

    item::setShown(_changeBtn, false);
    updateFriendInfoByBaseId(baseId);
    // The buttons act on the bag's treasure info id and not on _baseId, so a view by base id
    // switches them off: they would work on a different treasure from the one drawn. In the bag
    // view, taking off needs an owner, meaning a non-zero ownerId.
    if (byBaseId) {
        enable(_changeBtn, false);
        enable(_downBtn, false);
        enable(_strengthBtn, false);
    } else {
        enable(_changeBtn, false);
        enable(_downBtn, ownerId != 0);
        enable(_strengthBtn, true);
    }
}

// The star effects, those the level has reached coloured.
void TreasureInfoPanel::showStarEffects(unsigned baseId, int level) {
    const std::vector<int> effects = Package::getAllActiveProp(baseId);
    // Only the number of reached effects is used, which relies on them being the first entries of
    // the full list. With levels 10, 20 and 30 and two reached, rows 0 and 1 are light and row 2
    // is dark.
    const size_t reached = Package::getAbleActiveProp(baseId, level).size();
    const std::vector<int> levels = Package::getAllActiveLevel(baseId);
    for (size_t i = 0; i < kStarRows; ++i) {
        if (i < effects.size()) {
            item::setText(_activateProp[i],
                          tbx::star_effect_data(static_cast<unsigned>(effects[i])).description());
        }
        colour(_activateProp[i], i < reached ? kReached : kNotReached);
        if (i < levels.size()) {
            item::setText(_activiteNum[i], "强化+" + std::to_string(levels[i]) + "激活");
        }
        // The list of levels decides whether a row exists; a row beyond it hides both texts and
        // shows its "no effect" node instead.
        const bool row = i < levels.size();
        item::setShown(_activiteNum[i], row);
        item::setShown(_activateProp[i], row);
        item::setShown(_noProp[i], !row);
    }
}

// The strengthen bonus, reached at a level (add_lvneed) or at the level limit
// (add_max); lit once the level is there.
void TreasureInfoPanel::showStrengthenBonus(const pb::equipmentdata_equipment& equip, int level) {
    const std::string bonus =
        equip.add_nature() != 0 ? tbx::star_effect_data(equip.add_nature()).description() : std::string();
    // Neither condition set means the treasure has no strengthen bonus: the note saying so
    // replaces the four bonus nodes.
    if (equip.add_lvneed() == 0 && equip.add_max() == 0) {
        item::setShown(_noAddNature, true);
        for (engine::Node* node : {_strongImg, _limitImg, _strengthenDesc, _strengthenPro}) {
            item::setShown(node, false);
        }
        return;
    }
    // add_lvneed takes precedence when both are set. With add_lvneed 20 the bonus is on from level
    // 20; with add_lvneed 0 and add_max set it waits for equip_level_max, so at a limit of 40
    // level 39 is still off.
    const bool atLevel = equip.add_lvneed() != 0;
    const bool on = level >= static_cast<int>(atLevel ? equip.add_lvneed() : equip.equip_level_max());
    item::setShown(_strongImg, atLevel && on);
    item::setShown(_limitImg, !atLevel && on);
    item::setShown(_noAddNature, false);
    item::setShown(_strengthenDesc, true);
    item::setShown(_strengthenPro, true);
    item::setText(_strengthenDesc, equip.add_nature_desc());
    item::setText(_strengthenPro, bonus);
    if (on) {
        colour(_strengthenPro, kBonus);
    }
}

// Makes the bar on first use, then only moves it: 30 of 120 gives 25 percent.
void TreasureInfoPanel::refreshExpBar(int cur, uint32_t need) {
    if (_progress == nullptr) {
        ui::setRetained(_progress, item::makeExpBar(_expBar, {_curExp, _slash, _needExp}));
    }
    if (_progress != nullptr) {
        // A need of 0 empties the bar instead of dividing by zero. The 100.0 moves the sum to
        // floating point, so small fractions are not cut to 0 and the product cannot overflow an
        // int.
        _progress->setPercentage(need != 0 ? static_cast<float>(cur * 100.0 / need) : 0.0f);
    }
}

// Rebuilds the bond lists, in which one index stands for one hero. A bond naming three heroes adds
// three entries that repeat its name and description.
void TreasureInfoPanel::updateFriendInfoByBaseId(unsigned int baseId) {
    _friendIds.clear();
    _friendTitles.clear();
    _friendNames.clear();
    _friendDescs.clear();
    std::vector<const BaseRelation*> bonds;
    getRelationData()->getBaseRelationByItemID(baseId, bonds);
    for (const BaseRelation* bond : bonds) {
        const auto* treasureBond = dynamic_cast<const ItemBaseRelation*>(bond);
        // Other kinds of relation carry no hero list to show here and are passed over.
        if (treasureBond == nullptr) {
            continue;
        }
        for (uint32_t hero : treasureBond->heroIds) {
            _friendIds.push_back(hero);
            const char* name = bond->getRelationName();
            const char* desc = bond->getRelationDscp();
            // Building a std::string from a null pointer is undefined, so a missing text becomes
            // an empty one.
            _friendNames.emplace_back(name != nullptr ? name : "");
            _friendDescs.emplace_back(desc != nullptr ? desc : "");
        }
    }
    const std::string itemName = tbx::itemlistdata(baseId).name();
    item::setShown(_hasNoFriend, _friendIds.empty());
    for (size_t i = 0; i < kFriends; ++i) {
        const bool shown = i < _friendIds.size();
        item::setShown(_friend[i], shown);
        item::setShown(_line[i], shown);
        if (shown) {
            const std::string heroName = tbx::unitdata(_friendIds[i]).name();
            item::setText(_friend[i], heroName);
            // Titles are made only for heroes that have a slot, so this list can be shorter than
            // _friendIds; showFriendInfo allows for that.
            _friendTitles.push_back(heroName + "  " + itemName);
        }
    }
    // This counts every hero, also those past the last slot, so loops over the _friend nodes must
    // check kFriends as well.
    _friendCount = static_cast<int>(_friendIds.size());
}

// Takes a point already converted to the friend layer's space and returns the index of the hero
// under it, or -1.
int TreasureInfoPanel::rectsContainsPoint(const engine::Vec2& point) {
    if (!_rectsMade) {
        _rectsMade = true;
        for (int i = 0; i < _friendCount && i < kFriends; ++i) {
            engine::Node* head = _friend[i];
            if (head == nullptr) {
                continue;
            }
            const engine::Size size = head->getContentSize();
            const engine::Vec2 at = head->getPosition();
            _friendRects.emplace_back(at.x - (size.width - 6) / 2, at.y - (size.height - 6) / 2, size.width,
                                      size.height);
        }
    }
    // Where two areas overlap, the lower index wins.
    for (size_t i = 0; i < _friendRects.size(); ++i) {
        if (_friendRects[i].containsPoint(point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool TreasureInfoPanel::ccTouchBegan(engine::Touch* touch) {
    if (touch != nullptr && _friendLayer != nullptr) {
        const int index = rectsContainsPoint(_friendLayer->convertToNodeSpace(touch->getLocation()));
        if (index >= 0 && index < kFriends) {
            showFriendInfo(index);
        }
    }
    // The touch is claimed even when it hits no hero, since ccTouchEnded, which hides the tip,
    // follows only a claimed touch.
    return true;
}

void TreasureInfoPanel::ccTouchEnded(engine::Touch* /*touch*/) {
    // Hidden and not removed, so the next press reuses the same tip.
    item::setShown(_friendTip, false);
}

// Shows the bond tip for an index into the lists of updateFriendInfoByBaseId; an index past them
// does nothing.
void TreasureInfoPanel::showFriendInfo(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _friendIds.size()) {
        return;
    }
    // Created at the first press and kept. If creation fails the pointer stays null and the next
    // press tries again.
    if (_friendTip == nullptr) {
        if (Panel* tip = ZovGuiManager::createPanelOnly("JiBanTipForTre")) {
            addChild(tip);
            ui::setRetained(_friendTip, static_cast<engine::Node*>(tip));
        }
    }
    const auto at = static_cast<size_t>(index);
    if (auto* tip = dynamic_cast<item::TreasureBondTip*>(_friendTip)) {
        // The ids bound the index, but the titles may stop earlier; a text that is not there is
        // shown as empty instead of reading past the end.
        const auto textAt = [at](const std::vector<std::string>& texts) {
            return at < texts.size() ? texts[at] : std::string();
        };
        tip->updateBaseInfo(_friendIds[at], textAt(_friendTitles), textAt(_friendNames),
                            textAt(_friendDescs));
    }
    item::setShown(_friendTip, true);
}

// Closes in one of two ways. A pop-up is just taken off its parent; otherwise the frame goes back
// and the panels that exist are put into the state they should reappear in. TreasureDown calls
// this as well after sending a removal.
void TreasureInfoPanel::clickClose() {
    if (_backPanel == TURN_INFO_POPUP) {
        removeFromParent();
        return;
    }
    ui::mainFrame().goBack();
    item::treasureRoutes().heroTreasureTab(true);
    if (EquipmentPanel* list = ZovGuiManager::getPanel<EquipmentPanel>()) {
        // The browse mode and the sorted bag are set before refreshView, so the list is drawn once
        // with its final contents.
        list->set_FunType(EQUIP_FUN_BROWSE);
        Package::instance()->sortForShowEquip();
        list->setBackPanel(TURN_TREASURE_LIST);
        list->updateFunType();
        list->setHeChengBtnVis(true);
        Package::instance()->setEquipPanelType(EQUIP_FUN_BROWSE);
        list->refreshView();
    }
    if (ArtifactsCombine* combine = ZovGuiManager::getPanel<ArtifactsCombine>()) {
        combine->setEquipPanelBackTo(_equipPanelBackTo);
        combine->setBackFromTreasureInfo(true);
    }
    // Opened from a task: the task panel shows the tab it was left on.
    if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
        ui::mainFrame().showFramed();
        // The stored panel type counts from 1 and click from 0: type 3 selects click(2).
        tasks->click(TaskManager::instance()->getPanelType() - 1);
    }
}

// Opens the equipment list to choose a replacement. The switch comes before getPanel, so a list
// created by the switch is found too.
void TreasureInfoPanel::clickChange() {
    ui::mainFrame().switchTo(EquipmentPanel::msClassTypeName, false);
    EquipmentPanel* list = ZovGuiManager::getPanel<EquipmentPanel>();
    if (list == nullptr) {
        return;
    }
    Package* bag = Package::instance();
    list->setCardId(_cardId);
    bag->setEquipPanelType(EQUIP_FUN_CHOOSE_FOR_HERO);
    if (const zObject* item = bag->getItemById(bag->getTreasureInfoId())) {
        // The slot, the current wearer and the sort order must be in place before refreshView,
        // which draws the choice for them. Without a bag item there is no slot to choose for, and
        // the list is not refreshed.
        bag->setequipPosition(static_cast<int>(item->equipData().equip_place()));
        list->setcurrentWearId(bag->getWearEquipCardId());
        list->setBackPanel(TURN_CHANGE);
        bag->sortForWearEquip(bag->getWearEquipCardId());
        list->refreshView();
        list->setHeChengBtnVis(false);
    }
}

// Hands the shown treasure to the strengthen panel, along with the card, the slot and the way
// back, and refreshes it last so that it draws with these values.
void TreasureInfoPanel::clickStrengthen() {
    ui::mainFrame().switchTo(TreasureStrengthenPanel::msClassTypeName, true);
    TreasureStrengthenPanel* strengthen = ZovGuiManager::getPanel<TreasureStrengthenPanel>();
    if (strengthen == nullptr) {
        return;
    }
    Package* bag = Package::instance();
    // Materials picked for another treasure are dropped, while those for the same one survive a
    // return to the panel. The comparison has to precede setStrengthId, after which the two ids
    // would be equal.
    if (bag->getTreasureInfoId() != bag->getStrengthId()) {
        Package::resetSelectMaterials({});
    }
    bag->setStrengthId(bag->getTreasureInfoId());
    strengthen->setCardId(_cardId);
    strengthen->setrecordForInfoPanel(_backPanel);
    strengthen->setEquipPosition(_equipPosition);
    strengthen->refreshView();
}

void TreasureInfoPanel::clickDown() {
    if (TreasureDown* down = ZovGuiManager::createPanelOnly<TreasureDown>()) {
        // Added as a direct child because TreasureDown finds this panel through getParent, to
        // close it or to centre the money tree on it.
        addChild(down, kDownZ);
        down->refreshView();
    }
}
