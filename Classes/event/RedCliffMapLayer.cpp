#include "RedCliffMapLayer.h"

#include "RedBattleData.h"

void RedCliffMapLayer::onEnter() {
    CCBIPanel::onEnter();
    _mapChanged = RedBattleData::signals().mapChanged.connect([this](bool full) { updateLayer(full); });
}

void RedCliffMapLayer::onExit() {
    _mapChanged.disconnect();
    CCBIPanel::onExit();
}
