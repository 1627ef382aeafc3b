#include "CastleWarFarmLose.h"

#include "CastleWarControl.h"
#include "GuiManager.h"

CastleWarFarmLose* CastleWarFarmLose::showCastleWarFarmLoseLayer(int woodNum) {
    bool added = false;
    CastleWarFarmLose* popup = GuiManager::instance()->showCentredOnTopLayer<CastleWarFarmLose>(&added);
    if (popup != nullptr && added) {
        popup->updateLayer(woodNum);
    }
    return popup;
}

void CastleWarFarmLose::closeLoseLayer() {
    // Off stage before the queue goes on: a next message of the same kind
    // then puts up a fresh popup instead of refilling this one, which would
    // vanish right after and leave the queue waiting for good.
    if (getParent() != nullptr) {
        removeFromParent();
    }
    CastleWarControl::instance()->CastleMsgFinish();
}
