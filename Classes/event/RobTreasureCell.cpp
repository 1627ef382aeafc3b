#include "RobTreasureCell.h"

#include "ArtifactsCombine.h"
#include "GameMainUi.h"
#include "TreasureData.h"
#include "ZovGuiManager.h"

void RobTreasureCell::updateCellByIndex(int index, int type) {
    const TreasureInfo* info = getTreasureData()->getTreasureByIndex(index, type);
    _treasureId = info != nullptr ? info->id : 0;
}

void RobTreasureCell::executeTouchEvent() {
    if (_inRob) {
        if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
            frame->mainUISwitchToWithName(ArtifactsCombine::msClassTypeName, true);
        }
    }
    if (ArtifactsCombine* combine = ZovGuiManager::getPanel<ArtifactsCombine>()) {
        combine->refreshLayerByID(_treasureId);
    }
}
