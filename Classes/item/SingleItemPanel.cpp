/*
 * Fills an item row from the bag item whose id setItemId stored, and lets its buttons open or
 * drive other panels. updateBaseInfo draws name, type and icon, then runs updateItemInfo and
 * updateTreasureInfo in that order, because the second overrides what the first chose for a
 * treasure. The updates look the item up again by id and stop early when the bag lacks it. List
 * cells reuse their rows, so nodes are explicitly hidden as well as shown. The two functions at
 * the end find or build such a row inside a cell.
 */
#include "SingleItemPanel.h"

#include <string_view>
#include <vector>

#include "CardQueries.h"
#include "ChoosePasscellInLayer.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "ItemBagPanel.h"
#include "ItemDrawing.h"
#include "ItemPanels.h"
#include "MainFrame.h"
#include "Package.h"
#include "SellItemPanel.h"
#include "TableCatalogue.h"
#include "TreasureDrawing.h"
#include "UseItemPanel.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/TableView.h"
#include "engine/ui/UiHandlers.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "star_effect_data.pb.h"
#include "unitdata.pb.h"
#include "zObject.h"

const engine::Color3B SingleItemPanel::kAttributeColour(108, 234, 45);
const engine::Color3B SingleItemPanel::kActiveStar(219, 219, 219);
const engine::Color3B SingleItemPanel::kInactiveStar(112, 110, 108);

namespace {

void colour(engine::Node* label, const engine::Color3B& fill) {
    if (label != nullptr) {
        label->setColor(fill);
    }
}

void stroke(engine::Node* label, const engine::Color3B& line) {
    // The cast yields null for a null node or one that is not a TTF label, and such nodes get no
    // stroke.
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(label)) {
        ttf->enableStroke(line, 2.0f);
    }
}

uint32_t enhanceLevel(const zObject& item) {
    // An item without equipdata counts as level 0, which updateTreasureInfo shows as a name
    // without a plus.
    return item.info.has_equipdata() ? item.info.equipdata().equiplevel() : 0;
}

// A panel of that class created through the registry, with the bag item,
// added to the open bag panel; nothing is shown when the bag is not open.
template <class T>
void openOnBag(uint64_t itemId) {
    ItemBagPanel* bag = ZovGuiManager::getPanel<ItemBagPanel>();
    if (bag == nullptr) {
        return;
    }
    auto* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
    if (panel == nullptr) {
        return;
    }
    // The id goes in before the panel is attached to the bag, so it is already there when the
    // panel enters the scene.
    panel->setItemId(itemId);
    // A panel that already has a parent only receives the new id and is not added a second time.
    if (panel->getParent() == nullptr) {
        bag->addChild(panel);
    }
}

}  // namespace

SingleItemPanel::SingleItemPanel()
    : _members{"SingleItemPanel.cpp",
               {
                   ZOV_MEMBER("itemName", _itemName),
                   ZOV_MEMBER("itemType", _itemType),
                   ZOV_MEMBER("typeWriting", _typeWriting),
                   ZOV_MEMBER("otherDesc", _otherDesc),
                   ZOV_MEMBER("heroName", _heroName),
                   ZOV_MEMBER("needLevel", _needLevel),
                   ZOV_MEMBER("num1", _num[0]),
                   ZOV_MEMBER("num2", _num[1]),
                   ZOV_MEMBER("num3", _num[2]),
                   ZOV_MEMBER("num4", _num[3]),
                   ZOV_MEMBER("name1", _name[0]),
                   ZOV_MEMBER("name2", _name[1]),
                   ZOV_MEMBER("name3", _name[2]),
                   ZOV_MEMBER("name4", _name[3]),
                   ZOV_MEMBER("redTip", _redTip),
                   ZOV_MEMBER("backImg", _backImg),
                   ZOV_MEMBER("selected", _selected),
                   ZOV_MEMBER("beSelected", _beSelected),
                   ZOV_MEMBER("equipLayer", _equipLayer),
                   ZOV_MEMBER("otherLayer", _otherLayer),
                   ZOV_MEMBER("treasurePropLayer", _treasurePropLayer),
                   ZOV_MEMBER("adjustIconLayer", _adjustIconLayer),
                   ZOV_MEMBER("treasureLayer", _treasureLayer),
                   ZOV_MEMBER("starNotEnoughLayer", _starNotEnoughLayer),
                   ZOV_MEMBER("overLimit", _overLimit),
                   ZOV_MEMBER("materialTips", _materialTips),
                   ZOV_MEMBER("isMaxLevel", _isMaxLevel),
                   ZOV_MEMBER("wearStar", _wearStar),
                   ZOV_MEMBER("treasureProp1", _treasureProp[0]),
                   ZOV_MEMBER("treasureProp2", _treasureProp[1]),
                   ZOV_MEMBER("treasureProp3", _treasureProp[2]),
                   ZOV_MEMBER("treasureProp4", _treasureProp[3]),
                   ZOV_MEMBER("treasureProp5", _treasureProp[4]),
                   ZOV_MEMBER("extraProp", _extraProp),
                   ZOV_MEMBER("wearStarInView", _wearStarInView),
               }} {}

SingleItemPanel::~SingleItemPanel() {
    // Gives back the reference that updateBaseInfo took with setRetained when it made the icon
    // head.
    ui::releaseRetained(_iconHeader);
}

bool SingleItemPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SingleItemPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    using Button = void (SingleItemPanel::*)(engine::Ref*, unsigned);
    if (target == this) {
        // The Button field type selects the two-argument overload of each click method. Those
        // forward to the public methods without arguments through button(), except clickWash,
        // which resolves to a handler that does nothing.
        static const struct {
            std::string_view name;  // compared by length first
            Button handler;
        } kButtons[] = {
            {"clickUse", &SingleItemPanel::clickUse},   {"clickSell", &SingleItemPanel::clickSell},
            {"clickWash", &SingleItemPanel::clickWash}, {"clickForg", &SingleItemPanel::clickForg},
            {"clickWear", &SingleItemPanel::clickWear},
        };
        for (const auto& entry : kButtons) {
            if (selectorName == entry.name) {
                return engine::controlHandler(this, entry.handler);
            }
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Drops the event's arguments and runs the public click method, so a press on the row and a direct
// call from code take the same path.
void SingleItemPanel::button(engine::Ref* /*sender*/, unsigned /*event*/, void (SingleItemPanel::*action)()) {
    (this->*action)();
}

void SingleItemPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void SingleItemPanel::refreshView() {
    if (_treasureLayer != nullptr) {
        // 10 is above the 2 that updateTreasureInfo gives _wearStarInView, so the overlay covers
        // that line if the two share a parent.
        _treasureLayer->setZOrder(10);
    }
    // The star line stays hidden until updateTreasureInfo runs and decides from the treasure's
    // star need.
    item::setShown(_wearStarInView, false);
}

engine::Color3B SingleItemPanel::getWritingColor(int quality) {
    static const engine::Color3B kColours[] = {{219, 219, 219}, {108, 234, 45}, {80, 191, 232},
                                               {205, 113, 219}, {243, 141, 9},  {249, 241, 202}};
    // Qualities start at 1, so quality 6 reads entry 5, (249, 241, 202). A quality of 0 or 7 gets
    // white instead of reading outside the table.
    return quality >= 1 && quality <= 6 ? kColours[quality - 1] : engine::Color3B(255, 255, 255);
}

engine::Color3B SingleItemPanel::getStokeColor(int quality) {
    static const engine::Color3B kColours[] = {{28, 28, 28}, {22, 50, 4}, {0, 27, 54},
                                               {37, 4, 50},  {50, 18, 4}, {53, 27, 12}};
    // The index rule is that of getWritingColor, so a quality added to one table needs an entry in
    // the other and a wider range test in both.
    return quality >= 1 && quality <= 6 ? kColours[quality - 1] : engine::Color3B(0, 0, 0);
}

std::string SingleItemPanel::getTypeNameByPosition(unsigned place) {
    switch (place) {
        case 1:
            return "神兵";
        case 2:
            return "坐骑";
        case 3:
            return "兵书";
        default:
            return "";
    }
}

void SingleItemPanel::updateBaseInfo() {
    const zObject* item = item::bagItem(_itemId);
    if (item == nullptr) {
        return;
    }
    const pb::itemlistdata_data& row = item->base();
    item::setItemName(_itemName, item->baseid());
    item::setText(_itemType, row.type_name());
    // Both type labels use the colours of quality 6, whatever the item's own quality is.
    for (engine::Node* label : {_itemType, _typeWriting}) {
        colour(label, getWritingColor(6));
        stroke(label, getStokeColor(6));
    }
    // The icon head is made at the first fill that finds the placeholder in the tree, then reused.
    // The placeholder needs a parent because the head is added next to it, not inside it.
    if (_iconHeader == nullptr && _adjustIconLayer != nullptr && _adjustIconLayer->getParent() != nullptr) {
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            const engine::Size size = _adjustIconLayer->getContentSize();
            const engine::Vec2 at = _adjustIconLayer->getPosition();
            // A placeholder at (10, 20) with size 80 by 80 puts the head at (50, 60), which is its
            // middle when the position is its lower left corner.
            head->setPosition(at.x + size.width / 2, at.y + size.height / 2);
            head->setButtonEnable(false);
            _adjustIconLayer->getParent()->addChild(head);
            // The row holds its own reference, so the pointer stays valid even if the head is
            // taken out of the node tree.
            ui::setRetained(_iconHeader, head);
        }
    }
    if (_iconHeader != nullptr) {
        _iconHeader->setItemId(row.item_id());
        _iconHeader->loadDaoJuWithId(row.item_id(), static_cast<int>(item->info.num()), true);
        // The number on the icon appears from a count of 2 up.
        _iconHeader->setNumsVisible(item->info.num() > 1);
        _iconHeader->setEnhanceLevel(static_cast<int>(enhanceLevel(*item)), true);
    }
    updateItemInfo();
    updateTreasureInfo();
}

void SingleItemPanel::updateItemInfo() {
    const zObject* item = item::bagItem(_itemId);
    if (item == nullptr) {
        return;
    }
    const pb::itemlistdata_data& row = item->base();
    const bool treasure = row.type() == 9;
    // The description and the wearer's name exclude each other here. A book is of type 9 too, and
    // updateTreasureInfo brings its description back afterwards.
    item::setShown(_otherDesc, !treasure);
    item::setShown(_otherLayer, !treasure);
    item::setShown(_heroName, treasure);
    if (!treasure) {
        item::setText(_otherDesc, row.description());
    }
}

// A treasure's main and second attributes and its star effects, those its
// level has reached coloured.
void SingleItemPanel::showTreasureProps(const zObject& item, unsigned equipId, uint32_t level) {
    const PROPERTY_TYPE main = Package::getMainProp(equipId);
    const double value = item.getEquipProperty(main);
    const std::string number = item::treasureValue(value, Package::tableDataIsInt(static_cast<int>(equipId)));
    item::setText(_treasureProp[0], Package::getPropNameByType(main) + " +" + number);
    colour(_treasureProp[0], kAttributeColour);
    // A main value of 0 or less hides the line, although its text has been set.
    item::setShown(_treasureProp[0], value > 0);
    item::setText(_extraProp, Package::getTreSecondPropStr(static_cast<int>(equipId)));
    colour(_extraProp, kAttributeColour);

    const std::vector<int> all = Package::getAllActiveProp(equipId);
    // Only the number of reached effects is kept, so the colouring below counts on them being the
    // leading entries of the full list.
    const size_t active = Package::getAbleActiveProp(equipId, static_cast<int>(level)).size();
    // Slot 0 holds the main attribute, so the effects start at slot 1 and effect k is all[k - 1].
    // With three effects and two reached, slots 1 and 2 get the active colour, slot 3 the inactive
    // one, and slot 4 is hidden. Effects beyond the fourth are not drawn.
    for (size_t k = 1; k <= kStarEffects; ++k) {
        engine::Node* label = _treasureProp[k];
        if (k <= all.size()) {
            item::setText(label, tbx::star_effect_data(static_cast<unsigned>(all[k - 1])).description());
        }
        colour(label, k <= active ? kActiveStar : kInactiveStar);
        item::setShown(label, k <= all.size());
    }
}

// In the equipment list: a treasure the hero lacks the stars to wear says
// so, and a material choice shows its selection.
void SingleItemPanel::showForEquipmentList(uint32_t need) {
    // Without the equipment panel the row is not part of such a list, and the overlay is left
    // alone.
    if (ZovGuiManager::getPanel<EquipmentPanel>() == nullptr) {
        return;
    }
    Package* bag = Package::instance();
    switch (bag->getEquipPanelType()) {
        case EQUIP_FUN_CHOOSE_FOR_HERO: {
            const std::optional<item::CardFacts> card = item::cardQueries().card(bag->getWearEquipCardId());
            if (!card) {
                break;
            }
            // Equal stars are enough: a need of 5 marks the row for a hero of 4 stars but not for
            // one of 5.
            if (need > card->star) {
                item::setShown(_treasureLayer, true);
                // The same overlay also serves the material choice, so the parts belonging to that
                // are hidden before the star notice is shown.
                for (engine::Node* node : {_overLimit, _materialTips, _isMaxLevel, _beSelected}) {
                    item::setShown(node, false);
                }
                item::setText(_wearStar, "穿戴要求：" + std::to_string(need) + "星以上武将");
                item::setShown(_wearStar, true);
                item::setShown(_starNotEnoughLayer, true);
            } else {
                item::setShown(_treasureLayer, false);
            }
            break;
        }
        case EQUIP_FUN_BROWSE:
            item::setShown(_treasureLayer, false);
            break;
        case EQUIP_FUN_CHOOSE_MATERIALS:
            updateSelectAsMaterialInfo();
            break;
        default:
            break;
    }
}

void SingleItemPanel::updateTreasureInfo() {
    const zObject* item = item::bagItem(_itemId);
    if (item == nullptr) {
        return;
    }
    const pb::itemlistdata_data& row = item->base();
    if (_wearStarInView != nullptr) {
        _wearStarInView->setZOrder(2);
    }
    if (row.item_id() == 0) {
        engine::EngineLog::log("SingleItemPanel error");
    }
    if (row.type() != 9) {
        // A reused row may still show these from a treasure it held before, so other types have to
        // hide them.
        for (engine::Node* node : {_wearStarInView, _treasureLayer, _treasurePropLayer}) {
            item::setShown(node, false);
        }
        return;
    }
    const unsigned equipId = row.item_id();
    const pb::equipmentdata_equipment& equip = tbx::equipmentdata(equipId);
    // Replaces the type name that updateBaseInfo took from the item table. A place outside 1 to 3
    // leaves the label empty.
    item::setText(_itemType, getTypeNameByPosition(equip.equip_place()));
    item::setShown(_treasurePropLayer, true);
    const uint32_t level = enhanceLevel(*item);
    // Level 0 gives the plain name, and level 5 gives the name followed by " +5".
    item::setText(_itemName, level == 0 ? row.name() : row.name() + " +" + std::to_string(level));

    showTreasureProps(*item, equipId, level);

    const uint32_t need = equip.equip_levelneed();
    // A need of 0 means that the treasure asks for no stars, so no line is shown.
    item::setShown(_wearStarInView, need != 0);
    if (need != 0) {
        item::setText(_wearStarInView, "要求:" + std::to_string(need) + "星武将");
    }
    showForEquipmentList(need);
    const bool book = equip.isjingyanshu() != 0;
    // A book goes through the treasure path but shows its description in place of the attributes.
    // This has to come after the steps above, since it reverses their choices: run earlier, the
    // star line and the attribute layer would end up visible again. The text is set here because
    // updateItemInfo sets it only for other types.
    if (book) {
        item::setText(_otherDesc, row.description());
        item::setShown(_wearStarInView, false);
    }
    item::setShown(_otherDesc, book);
    item::setShown(_treasurePropLayer, !book);
    item::setShown(_otherLayer, book);
}

void SingleItemPanel::updateSelectAsMaterialInfo() {
    Package* bag = Package::instance();
    const int picked = Package::getMaterialIndexById(_itemId);
    const zObject* target = bag->getItemById(bag->getStrengthId());
    const zObject* item = bag->getItemById(_itemId);
    if (target == nullptr || item == nullptr) {
        return;
    }
    // An index of 0 means that the row's item is not among the picked materials, so the overlay
    // and the selection mark both go.
    if (picked == 0) {
        item::setShown(_treasureLayer, false);
        item::setShown(_beSelected, false);
        return;
    }
    item::setShown(_treasureLayer, true);
    // The counterpart of the clearing in showForEquipmentList: the star notice must not show
    // through in a material choice.
    item::setShown(_wearStar, false);
    item::setShown(_starNotEnoughLayer, false);
    const unsigned kind = target->base().item_id();
    // The notices about the level cap concern only a material of the same kind as the item being
    // strengthened. Another kind shows just the selection mark.
    if (kind != item->base().item_id()) {
        for (engine::Node* node : {_overLimit, _materialTips, _isMaxLevel}) {
            item::setShown(node, false);
        }
    } else {
        // The target's own cap is compared with the highest its table row allows. A cap of 20
        // against a table maximum of 30 shows _overLimit and _materialTips, while a cap of 30
        // shows _isMaxLevel instead.
        const uint32_t cap = target->info.equipdata().equipmaxlevel();
        const bool atTop = cap == tbx::equipmentdata(kind).equip_level_max();
        item::setShown(_overLimit, !atTop);
        item::setShown(_materialTips, !atTop);
        item::setShown(_isMaxLevel, atTop);
    }
    item::setShown(_beSelected, true);
}

void SingleItemPanel::updateWareHero() {
    // Cleared before the lookup, so a reused row does not keep the former wearer's name when the
    // new item is missing, has no owner or belongs to an unknown card. updateBaseInfo does not
    // call this method, so a refill needs both calls.
    item::setText(_heroName, "");
    const zObject* item = item::bagItem(_itemId);
    if (item == nullptr || item->info.ownerid() == 0) {
        return;
    }
    if (const std::optional<item::CardFacts> card = item::cardQueries().card(item->info.ownerid())) {
        item::setText(_heroName, "(" + tbx::unitdata(card->baseId).name() + ")");
    }
}

void SingleItemPanel::pressDownState() {
    if (_selected != nullptr) {
        // The high z-order draws the highlight over the siblings below 999.
        _selected->setZOrder(999);
    }
    item::setShown(_selected, true);
}

void SingleItemPanel::pressUpState() {
    item::setShown(_selected, false);
}

void SingleItemPanel::clickUse() {
    openOnBag<UseItemPanel>(_itemId);
}

void SingleItemPanel::clickSell() {
    openOnBag<SellItemPanel>(_itemId);
}

void SingleItemPanel::clickForg() {
    // The switch has to come first, because the forge panel is looked up right after it and the
    // item is handed over only if that panel is found.
    ui::mainFrame().switchTo(EquipPromote::msClassTypeName, false);
    if (EquipPromote* forge = ZovGuiManager::getPanel<EquipPromote>()) {
        // The id is set before the refresh, so the refresh can already work with the new item.
        forge->setEquipId(_itemId);
        forge->refreshView();
    }
}

void SingleItemPanel::clickWear() {
    // The list is looked up before anything else: if it is not open, the item is not equipped
    // either. Otherwise the item goes to the card that Package holds as the wearer, and the list
    // is closed last.
    EquipmentPanel* list = ZovGuiManager::getPanel<EquipmentPanel>();
    if (list == nullptr) {
        return;
    }
    Package* bag = Package::instance();
    bag->ptEquipItem(_itemId, bag->getWearEquipCardId());
    list->clickClose(nullptr, 1);
}

namespace item {

SingleItemPanel* rowIn(engine::TableViewCell* cell, int wrapperTag) {
    if (cell == nullptr) {
        return nullptr;
    }
    // This is a lookup only and builds nothing. A child that has the tag but another class fails
    // the cast and counts as no row.
    auto* wrapper = dynamic_cast<ChoosePasscellInLayer*>(cell->getChildByTag(wrapperTag));
    return wrapper != nullptr ? dynamic_cast<SingleItemPanel*>(wrapper->getContent()) : nullptr;
}

// Looks for the wrapper and then the row, and builds only what is missing, so a later call for the
// same cell finds the same pair. Unlike rowIn, it needs a cell that is not null.
SingleItemPanel* wrappedRow(engine::TableViewCell* cell, int wrapperTag, ChoosePasscellInLayer*& wrapper,
                            int newRowTag) {
    wrapper = dynamic_cast<ChoosePasscellInLayer*>(cell->getChildByTag(wrapperTag));
    if (wrapper == nullptr) {
        wrapper = ZovGuiManager::createPanelOnly<ChoosePasscellInLayer>();
        if (wrapper == nullptr) {
            return nullptr;
        }
        // The next call finds the wrapper by this tag. Without it, a reused cell would gain
        // another wrapper on each refill.
        wrapper->setTag(wrapperTag);
        cell->addChild(wrapper);
    }
    auto* row = dynamic_cast<SingleItemPanel*>(wrapper->getContent());
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly<SingleItemPanel>();
        if (row == nullptr) {
            // The wrapper stays in the cell when the row cannot be made, and the next call tries
            // again with that wrapper.
            return nullptr;
        }
        if (newRowTag != engine::Node::INVALID_TAG) {
            row->setTag(newRowTag);
        }
        // Hands the row to the wrapper, from which rowIn and later calls fetch it through
        // getContent.
        wrapper->setAniCell(row);
    }
    return row;
}

}  // namespace item
