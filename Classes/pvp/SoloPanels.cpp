/*
 * Gives the solo panels null-tolerant drawing helpers, drop lists and prices. The price and
 * purchase functions keep nothing themselves: they combine table rows with the live counters of
 * SoloPassData, SceneMainCharacter and BattleControl, so each call reflects the current state.
 * Drops run from a solo map id through its QianLi_data row to a mapdata stage, and fillDropIcons
 * draws the result.
 */
#include "SoloPanels.h"

#include <optional>
#include <utility>

#include "BattleControl.h"
#include "BattleTypes.h"
#include "DropIconCell.h"
#include "DropOrder.h"
#include "GuiManager.h"
#include "Panel.h"
#include "QianLi_data.pb.h"
#include "QianLi_settings.pb.h"
#include "SceneMainCharacter.h"
#include "SoloPassData.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "mapdata.pb.h"
#include "vipRight_base.pb.h"

namespace solo {

namespace {

constexpr int kIconTag = 1;

uint32_t setting(unsigned id) {
    return tbx::QianLi_settings(id).value();
}

}  // namespace

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

// A null sender, or one that is not a node, gives 0, so callers need tags other than 0 for their
// buttons.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

// Does nothing when there is no top UI layer.
void lockTopLayer(bool locked) {
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(locked ? kLockedMode : kNormalMode);
    }
}

std::vector<uint32_t> stageDrops(uint32_t stage) {
    return ui::stageDrops(stage, kMaxDrops);
}

std::vector<uint32_t> sortedDrops(uint32_t mapId) {
    return stageDrops(mapId != 0 ? tbx::QianLi_data(mapId).mapid() : 0);
}

std::vector<uint32_t> reliveDrops(uint32_t mapId, uint32_t battleType) {
    // A dungeon stage may share its id with a solo-ride row: the battle's
    // type says which the player fights, not which table holds the id.
    return battleType == kGameTypeSoloChallenge ? sortedDrops(mapId) : stageDrops(mapId);
}

void fillDropIcons(engine::Node* root, const std::vector<uint32_t>& drops) {
    const size_t shown = std::min(drops.size(), kMaxDrops);
    for (size_t k = 0; k < shown; ++k) {
        // Slots are tagged from 1, so drops[0] goes to the child tagged 1. A null root or an
        // absent slot skips that drop and goes on with the next.
        engine::Node* slot = root != nullptr ? root->getChildByTag(static_cast<int>(k + 1)) : nullptr;
        if (slot == nullptr) {
            continue;
        }
        auto* icon = dynamic_cast<ui::DropIconCell*>(slot->getChildByTag(kIconTag));
        if (icon == nullptr) {
            Panel* made = ZovGuiManager::createPanelOnly("EnterBattleTipsHero");
            icon = dynamic_cast<ui::DropIconCell*>(made);
            // The cast also fails on a null panel, so one check covers both a panel that was not
            // made and one of another type.
            if (icon == nullptr) {
                continue;
            }
            icon->setLongTouch(true);
            made->setTag(kIconTag);
            slot->addChild(made);
        }
        icon->setItemId(drops[k]);
        icon->loadDatWithHeroId(drops[k]);
    }
}

int32_t purchasesAllowed() {
    const uint32_t vip = SceneMainCharacter::instance()->getUserVipLevel();
    // The rows are numbered one above the VIP level: level 0 reads row 1.
    return tbx::vipRight_base(vip + 1).qianlibuytimes();
}

uint32_t nextPurchasePrice() {
    // Linear in the purchases made: if setting 1 were 50 and setting 2 were 10, the third
    // purchase, with 2 already made, would cost 70.
    return setting(1) + getSoloPassData()->getBuyNum() * setting(2);
}

std::string stageName(uint32_t mapId) {
    return mapId != 0 ? tbx::mapdata(mapId).name() : std::string();
}

// Built like the purchase price, with setting 3 as the base and setting 4 added for each relive
// already used.
uint32_t nextRelivePrice() {
    const auto relives = static_cast<uint32_t>(BattleControl::instance()->getReliveNum());
    return setting(3) + relives * setting(4);
}

}  // namespace solo
