#include "CastleWarDeadLayer.h"

#include "CastleWarControl.h"
#include "GuiManager.h"

CastleWarDeadLayer* CastleWarDeadLayer::showCastleWarDeadLayer() {
    bool added = false;
    CastleWarDeadLayer* popup = GuiManager::instance()->showCentredOnTopLayer<CastleWarDeadLayer>(&added);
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
