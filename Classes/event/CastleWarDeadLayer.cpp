#include "CastleWarDeadLayer.h"

#include "CastleWarControl.h"
#include "CastleWarPopups.h"

CastleWarDeadLayer* CastleWarDeadLayer::showCastleWarDeadLayer() {
    bool added = false;
    CastleWarDeadLayer* popup = castlewar::popupOnTop<CastleWarDeadLayer>(&added);
    if (popup == nullptr) {
        return nullptr;
    }
    if (added) {
        popup->resetDeadTime();
    }
    popup->updateLayer();
    return popup;
}

void CastleWarDeadLayer::closeDeadLayer() {
    if (getParent() != nullptr) {
        removeFromParent();
    }
    CastleWarControl::instance()->CastleMsgFinish();
}
