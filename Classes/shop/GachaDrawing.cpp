#include "GachaDrawing.h"

#include <cstdio>

#include "GuiManager.h"
#include "SceneMainCharacter.h"
#include "TopUILayerBase.h"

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
    char text[32];
    std::snprintf(text, sizeof(text), "%lld", value);
    return text;
}

bool unlocked(UnLockFunType id) {
    SceneMainCharacter* player = getMainCharacter();
    return player != nullptr && player->funIsUnlock(id);
}

}  // namespace gacha
