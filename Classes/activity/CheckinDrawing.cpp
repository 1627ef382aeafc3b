#include "CheckinDrawing.h"

#include <cstdint>
#include <cstdio>

#include "MainFrame.h"
#include "MainServices.h"
#include "SceneMainCharacter.h"
#include "UiServices.h"
#include "ZovGuiManager.h"

namespace checkin {

int tagOf(engine::Ref* sender) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : -1;
}

std::string textf(const char* format, int value) {
    char text[128];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// The make-up and VIP popups' way to the top-up panel: with payment off the
// top-up-closed notice (once), with top-up locked its lock tip, else the main
// frame's top-up tab. True when the popup closes.
bool goToTopUp() {
    if (!mainscreen::mainServices().isPaymodelOk()) {
        if (ui::UiServices* shell = ZovGuiManager::registry()->getServices()) {
            shell->showTopUpClosed();
        }
        return false;
    }
    SceneMainCharacter* player = getMainCharacter();
    if (player != nullptr && !player->funIsUnlock(UNLOCK_RECHARGE)) {
        const uint32_t level = player->getUnlockLevel(UNLOCK_RECHARGE);
        const uint32_t stage = player->getUnlockPass(UNLOCK_RECHARGE);
        if (level != 0 || stage != 0) {
            GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
        }
        return false;
    }
    ui::mainFrame().switchTo("Recharge", false);
    return true;
}

}  // namespace checkin
