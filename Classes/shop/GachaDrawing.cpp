/*
 * Small helpers through which the recruit screens reach the top UI layer, test unlocks, format
 * counts and open hero details. They keep no state of their own and look up the managers on each
 * call.
 */
#include "GachaDrawing.h"

#include <cstdio>

#include "CardInfoLayer.h"
#include "GuiManager.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "itemlistdata.pb.h"

namespace gacha {

engine::Node* topNode() {
    return GuiManager::instance()->getTopUILayer();
}

void setTopLock(uint32_t mode) {
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(mode);
    }
}

std::string number(long long value) {
    // The longest value, a minus sign and 19 digits, fits with its terminator.
    char text[32];
    std::snprintf(text, sizeof(text), "%lld", value);
    return text;
}

bool unlocked(UnLockFunType id) {
    SceneMainCharacter* player = getMainCharacter();
    return player != nullptr && player->funIsUnlock(id);
}

void openHeroInfo(engine::Node* over, int id, bool isItem) {
    // An item id is first translated to its hero through the item table; a hero id is used as it
    // is.
    const unsigned hero =
        isItem ? tbx::itemlistdata(static_cast<unsigned>(id)).id() : static_cast<unsigned>(id);
    auto* info = dynamic_cast<CardInfoLayer*>(
        ZovGuiManager::registry()->getOrCreatePanel(CardInfoLayer::msClassTypeName));
    if (info == nullptr) {
        return;
    }
    info->ignoreAnchorPointForPosition(false);
    info->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Half the size of over, with the anchor set to the middle, centres the details, so over must
    // not be null.
    const engine::Size size = over->getContentSize();
    info->setPosition(size.width / 2, size.height / 2);
    info->updateBaseInfo(hero, 1);
    ZovGuiManager::registry()->pushPanel(info, true, over);
}

}  // namespace gacha
