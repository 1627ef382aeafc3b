#include "CastleWarEndLayer.h"

#include "CastleWarPopups.h"

CastleWarEndLayer* CastleWarEndLayer::showCastleWarEndLayer(const battle::CityBattleEnd& message) {
    CastleWarEndLayer* panel = castlewar::popupOnTop<CastleWarEndLayer>();
    if (panel != nullptr) {
        panel->updateLayer(message);
    }
    return panel;
}

void CastleWarEndLayer::updateLayer(const battle::CityBattleEnd& message) {
    _end.CopyFrom(message);
    ++_updates;
}
