#include "CastleWarBattleLayer.h"

#include "CastleWarControl.h"
#include "GuiManager.h"

CastleWarBattleLayer* CastleWarBattleLayer::showCastleWarBattleLayer(
    const battle::CityBattleAttackRet& message) {
    CastleWarBattleLayer* popup = GuiManager::instance()->showCentredOnTopLayer<CastleWarBattleLayer>();
    if (popup != nullptr) {
        popup->updateLayer(message);
    }
    return popup;
}

void CastleWarBattleLayer::updateLayer(const battle::CityBattleAttackRet& message) {
    _attackRet.CopyFrom(message);
}

void CastleWarBattleLayer::closeBattleLayer() {
    if (getParent() != nullptr) {
        removeFromParent();
    }
    CastleWarControl::instance()->CastleMsgFinish();
}
