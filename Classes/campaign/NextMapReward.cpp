#include "NextMapReward.h"

#include "GuiManager.h"
#include "gamedata.h"

void NextMapReward::showNextRewardMapLayer(int chapter, bool normal) {
    gamedata::instance()->setChapterType(normal ? 1 : 2);
    bool added = false;
    NextMapReward* prompt = GuiManager::instance()->showCentredOnTopLayer<NextMapReward>(&added);
    if (added) {
        prompt->updateLayer(chapter);  // once, when put up
    }
}
