#include "CastleWarBattleLayer.h"

#include "CastleWarControl.h"
#include "CastleWarPopups.h"

CastleWarBattleLayer* CastleWarBattleLayer::showCastleWarBattleLayer(
    const battle::CityBattleAttackRet& message) {
    CastleWarBattleLayer* popup = castlewar::popupOnTop<CastleWarBattleLayer>();
    if (popup != nullptr) {
        popup->updateLayer(message);
    }
    return popup;
}

void CastleWarBattleLayer::updateLayer(const battle::CityBattleAttackRet& message) {
    _attackRet.CopyFrom(message);
    ++_updates;
}

void CastleWarBattleLayer::closeBattleLayer() {
    if (getParent() != nullptr) {
        removeFromParent();
    }
    CastleWarControl::instance()->CastleMsgFinish();
}
