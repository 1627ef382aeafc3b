#include "PVEList2.h"

#include <atomic>
#include <ctime>

#include "CmdHandler.h"
#include "CrossServerBattle.pb.h"
#include "GuiManager.h"
#include "SceneMainCharacter.h"

namespace {

std::atomic<PVEList2::Clock> g_clock{nullptr};

uint64_t nowSeconds() {
    const PVEList2::Clock clock = g_clock.load(std::memory_order_relaxed);
    return clock != nullptr ? clock() : static_cast<uint64_t>(std::time(nullptr));
}

}  // namespace

void PVEList2::setClock(Clock clock) {
    g_clock.store(clock);
}

void PVEList2::sendCheckIn() {
    CmdHandler::instance()->send_protomsg(csvrBattle::CSvrCheckInSync());
}

void PVEList2::tableCellTouched(int index) {
    if (index == kSeasonRow && SceneMainCharacter::instance()->funIsUnlock(UNLOCK_CROSS_SERVER)) {
        sendCheckIn();
    }
}

void PVEList2::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr || node->getTag() != kSeasonButtonTag) {
        return;
    }
    const uint64_t now = nowSeconds();
    if (now <= _lastCheckInSecond + 1) {
        return;
    }
    _lastCheckInSecond = now;
    sendCheckIn();
    GuiManager::instance()->addLoadingPanel(false);
}
