#include "CastleWarEnterLayer.h"

#include "GuiManager.h"

CastleWarEnterLayer* CastleWarEnterLayer::showCastleWarEnterLayer(const battle::GetCityBattleInfo& message) {
    CastleWarEnterLayer* panel = GuiManager::instance()->showCentredOnTopLayer<CastleWarEnterLayer>();
    if (panel != nullptr) {
        panel->updateLayer(message);
    }
    return panel;
}

void CastleWarEnterLayer::updateLayer(const battle::GetCityBattleInfo& message) {
    _info.CopyFrom(message);
}
