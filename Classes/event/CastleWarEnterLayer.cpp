#include "CastleWarEnterLayer.h"

#include "CastleWarPopups.h"

CastleWarEnterLayer* CastleWarEnterLayer::showCastleWarEnterLayer(const battle::GetCityBattleInfo& message) {
    CastleWarEnterLayer* panel = castlewar::popupOnTop<CastleWarEnterLayer>();
    if (panel != nullptr) {
        panel->updateLayer(message);
    }
    return panel;
}

void CastleWarEnterLayer::updateLayer(const battle::GetCityBattleInfo& message) {
    _info.CopyFrom(message);
    ++_updates;
}
