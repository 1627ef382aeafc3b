/*
 * Draws the materials one card needs for its next star and answers taps on their buttons.
 * updateBaseInfo stores the card id and fills the slots from the card store, the bag and the item
 * tables. clickLook asks the store for that card's list again and picks from it by button tag, so
 * both depend on the list's order. A slot's SingleItemIcon is made when first needed, then reused
 * or hidden for later cards until the destructor releases it.
 */
#include "NewEvoMaterialPanel.h"

#include <cstdio>

#include "GamePassInfo.h"
#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "MonEvoMainPanel.h"
#include "MonEvoMaterialInfo.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "Package.h"
#include "PanelCacheData.h"
#include "ShowFrame.h"
#include "SingleItemIcon.h"
#include "TableCatalogue.h"
#include "VarType.h"
#include "engine/core/EngineLog.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "unitdata.pb.h"

namespace {

// Stacking within a slot, from low to high: the item icon, its count, the look node and the
// button. The icon is added at run time, so without set orders it could cover the count.
constexpr int kIconZ = 9;
constexpr int kCountZ = 10;
constexpr int kLookZ = 1000;
constexpr int kButtonZ = 1001;
const engine::Color3B kShort(255, 0, 0);
const engine::Color3B kEnough(0, 231, 0);

// Accepts null, since the layout may leave a node unbound.
void setZ(engine::Node* node, int z) {
    if (node != nullptr) {
        node->setZOrder(z);
    }
}

}  // namespace

// Names count from 1 and array indexes from 0: btn1 is index 0, and clickLook makes the same shift
// from its tags.
NewEvoMaterialPanel::NewEvoMaterialPanel()
    : _members{"NewEvoMaterialPanel.cpp",
               {ZOV_MEMBER("num1", num[0]),
                ZOV_MEMBER("num2", num[1]),
                ZOV_MEMBER("num3", num[2]),
                ZOV_MEMBER("num4", num[3]),
                ZOV_MEMBER("quality1", quality[0]),
                ZOV_MEMBER("quality2", quality[1]),
                ZOV_MEMBER("quality3", quality[2]),
                ZOV_MEMBER("quality4", quality[3]),
                ZOV_MEMBER("icon1", icon[0]),
                ZOV_MEMBER("icon2", icon[1]),
                ZOV_MEMBER("icon3", icon[2]),
                ZOV_MEMBER("icon4", icon[3]),
                ZOV_MEMBER("look1", look[0]),
                ZOV_MEMBER("look2", look[1]),
                ZOV_MEMBER("look3", look[2]),
                ZOV_MEMBER("look4", look[3]),
                ZOV_MEMBER("btn1", btn[0]),
                ZOV_MEMBER("btn2", btn[1]),
                ZOV_MEMBER("btn3", btn[2]),
                ZOV_MEMBER("btn4", btn[3]),
                ZOV_MEMBER("materialName", materialName),
                ZOV_MEMBER("maxLevel", maxLevel)}} {}

NewEvoMaterialPanel::~NewEvoMaterialPanel() {
    // Iterates by reference, so the release works on the stored pointer itself and not on a copy.
    for (SingleItemIcon*& made : _materialIcons) {
        ui::releaseRetained(made);
    }
}

bool NewEvoMaterialPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NewEvoMaterialPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    if (target == this && selectorName == "clickLook") {
        return engine::controlHandler(this, &NewEvoMaterialPanel::clickLook);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

SingleItemIcon* NewEvoMaterialPanel::getMaterialIcon(int slot) const {
    // Slots count from 0 here, unlike the button tags. The range is checked before the cast, which
    // would turn a negative slot into a huge index.
    return slot >= 0 && slot < kSlots ? _materialIcons[static_cast<size_t>(slot)] : nullptr;
}

void NewEvoMaterialPanel::updateBaseInfo(uint64_t cardId) {
    // Stored before any early return, so clickLook works with the card asked for last, even if its
    // slots weren't drawn.
    _evoCardId = cardId;
    MonsterCardManager* cards = MonsterCardManager::instance();
    const MonsterCard* card = cards->getCardById(cardId);
    if (card == nullptr) {
        return;
    }
    // At the top star the whole panel hides and the slots keep their old content; the next card
    // below its top star makes it visible again.
    if (static_cast<int>(card->getStar()) == MonsterCardManager::getCardAbleMaxStar(card->getBaseId())) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // With an evolution value of 0 the panel is visible, but its slots stay as they were.
    if (tbx::unitdata(card->getBaseId()).evolution() == 0) {
        return;
    }
    const std::vector<int> ids = cards->getEvoMaterialId(cardId);
    const std::vector<int> needs = cards->getEvoMaterialNum(cardId);
    Package* bag = Package::instance();
    for (size_t slot = 0; slot < static_cast<size_t>(kSlots); ++slot) {
        // A slot needs both an item and a count, so the shorter list decides: three ids and three
        // counts fill slots 0 to 2 and leave slot 3 empty.
        const bool material = slot < ids.size() && slot < needs.size();
        if (material) {
            const uint32_t item = static_cast<uint32_t>(ids[slot]);
            const int owned = static_cast<int>(bag->checkItemNum(item));
            char count[32];
            std::snprintf(count, sizeof count, "%d/%d", owned, needs[slot]);
            ui::setText(num[slot], count);
            if (num[slot] != nullptr) {
                // Owning exactly the needed number is enough: 9/10 is red and 10/10 green.
                num[slot]->setColor(owned < needs[slot] ? kShort : kEnough);
            }
            ui::setShown(num[slot], true);

            const pb::itemlistdata_data& row = tbx::itemlistdata(item);
            ui::showFrame(icon[slot], row.itempic());
            // The layout's sprite only marks the place: the SingleItemIcon made below takes its
            // anchor, position and parent and draws the item instead.
            ui::setShown(icon[slot], false);
            ui::showFrame(quality[slot], tbx::itemlistquality(row.level()).framebig());
            // Made once per slot, and only where the layout's sprite has a parent to add it to.
            // Creating one on each refresh would pile up icons.
            if (_materialIcons[slot] == nullptr && icon[slot] != nullptr &&
                icon[slot]->getParent() != nullptr) {
                if (SingleItemIcon* made = ZovGuiManager::createPanelOnly<SingleItemIcon>()) {
                    // The anchor copied on the next line counts for placement only with this off;
                    // otherwise the icon would sit shifted from the sprite it replaces.
                    made->ignoreAnchorPointForPosition(false);
                    made->setAnchorPoint(icon[slot]->getAnchorPoint());
                    made->setPosition(icon[slot]->getPosition());
                    icon[slot]->getParent()->addChild(made);
                    made->setLongTouch(true);
                    ui::setRetained(_materialIcons[slot], made);
                }
            }
            // Runs for new and reused icons alike, and shows again one that an empty slot had
            // hidden.
            if (SingleItemIcon* shown = _materialIcons[slot]) {
                shown->updateBaseInfo(item, 0);
                shown->setItemId(item);
                shown->setVisible(true);
                setZ(shown, kIconZ);
            }
            setZ(num[slot], kCountZ);
        } else {
            // Clears what an earlier card with more materials left in this slot; the frame gets
            // the empty picture instead of being hidden.
            ui::setShown(num[slot], false);
            ui::setShown(_materialIcons[slot], false);
            ui::showFrame(quality[slot], kEmptyFrame);
        }
        setZ(look[slot], kLookZ);
        setZ(btn[slot], kButtonZ);
        ui::setShown(look[slot], material);
        ui::setShown(btn[slot], material);
    }
}

void NewEvoMaterialPanel::updateVisibleInfo(bool atMax) {
    // Only maxLevel follows the flag both ways. Passing false doesn't bring the icons back; that
    // happens when updateBaseInfo next fills their slots.
    if (atMax) {
        for (size_t slot = 0; slot < static_cast<size_t>(kSlots); ++slot) {
            ui::setShown(num[slot], true);
            ui::setShown(_materialIcons[slot], false);
        }
    }
    ui::setShown(maxLevel, atMax);
}

void NewEvoMaterialPanel::clickLook(engine::Ref* sender, unsigned /*event*/) {
    if (const MonEvoMainPanel* page = MonEvoMainPanel::openPage()) {
        // While the open star-up page has its buttons locked, the tap is dropped.
        if (page->getIsLockBtn()) {
            return;
        }
    }
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int slot = node != nullptr ? node->getTag() : 0;
    const std::vector<int> ids = MonsterCardManager::instance()->getEvoMaterialId(_evoCardId);
    // Tag 0, also used for a sender that isn't a node, fails the first test. Tag 3 with only two
    // materials fails the last, so the index tag - 1 below stays within the list.
    if (slot < 1 || slot > kSlots || static_cast<size_t>(slot) > ids.size()) {
        return;
    }
    const uint32_t item = static_cast<uint32_t>(ids[static_cast<size_t>(slot - 1)]);
    GuiManager* gui = GuiManager::instance();
    // An item with no stage list and an empty goto has no sources to show, so it gets the plain
    // item panel. Either one is enough to go on to the hero details.
    if (GamePassInfo::instance()->getPassListWithId(item).empty() &&
        tbx::itemlistdata(item).getgoto().empty()) {
        gui->addItemInfoPanel(item);
        return;
    }
    HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>();
    // A null result ends here with a log line, before anything is written to the history.
    if (MonEvoMaterialInfo::showIn(hero, item) == nullptr) {
        engine::EngineLog::log("[card] no hero details to show material %u's sources in", item);
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(item));
    // Stored under the hero panel's class name, with the item id as decimal text: item 305 is kept
    // as "305".
    PanelCacheData::instance()->addHisData(HeroInfoPanel::msClassTypeName, Zov::VarType("starMaterialId"),
                                           Zov::VarType(std::string(text)));
}
