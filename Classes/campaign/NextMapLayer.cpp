#include "NextMapLayer.h"

#include "GuiManager.h"
#include "gamedata.h"

void NextMapLayer::showNextMapLayer(bool normal) {
    gamedata::instance()->setChapterType(normal ? 1 : 2);
    GuiManager::instance()->showCentredOnTopLayer<NextMapLayer>();
}
