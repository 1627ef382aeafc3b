#include "GameCity.h"

#include "DataPool.h"
#include "SceneMainCharacter.h"

void GameCity::onEnter() {
    CCBIPanel::onEnter();
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] { updateRewardRedPoint(); });
    _castleWarOn = DataPool::signals().castleWarOnChanged.connect([this](bool) { refreshView(); });
}

void GameCity::onExit() {
    _mainData.disconnect();
    _castleWarOn.disconnect();
    CCBIPanel::onExit();
}
