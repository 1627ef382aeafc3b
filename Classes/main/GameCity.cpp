#include "GameCity.h"

#include "SceneMainCharacter.h"

void GameCity::onEnter() {
    CCBIPanel::onEnter();
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] { updateRewardRedPoint(); });
}

void GameCity::onExit() {
    _mainData.disconnect();
    CCBIPanel::onExit();
}
