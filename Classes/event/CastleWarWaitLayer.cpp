#include "CastleWarWaitLayer.h"

#include "CastleWarControl.h"
#include "CastleWarPopups.h"
#include "GuiManager.h"

CastleWarWaitLayer* CastleWarWaitLayer::showCastleWarWaitLayer() {
    bool added = false;
    CastleWarWaitLayer* popup = GuiManager::instance()->showCentredOnTopLayer<CastleWarWaitLayer>(&added);
    if (popup == nullptr) {
        return nullptr;
    }
    if (added) {
        popup->resetTime();
    }
    popup->updateLayer();
    return popup;
}

void CastleWarWaitLayer::closeCastleWarWaitLayer() {
    if (CastleWarWaitLayer* popup = castlewar::shownPanel<CastleWarWaitLayer>()) {
        popup->removeFromParent();
    }
}

void CastleWarWaitLayer::timeUp() {
    // Off stage before the queue goes on: a next message of the same kind
    // then puts up a fresh popup instead of refilling this one, which would
    // vanish right after and leave the queue waiting for good.
    if (getParent() != nullptr) {
        removeFromParent();
    }
    CastleWarControl::instance()->CastleMsgFinish();
}
