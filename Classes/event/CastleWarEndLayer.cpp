#include "CastleWarEndLayer.h"

#include "GuiManager.h"

CastleWarEndLayer* CastleWarEndLayer::showCastleWarEndLayer(const battle::CityBattleEnd& message) {
    CastleWarEndLayer* panel = GuiManager::instance()->showCentredOnTopLayer<CastleWarEndLayer>();
    if (panel != nullptr) {
        panel->updateLayer(message);
    }
    return panel;
}

void CastleWarEndLayer::updateLayer(const battle::CityBattleEnd& message) {
    _end.CopyFrom(message);
}
