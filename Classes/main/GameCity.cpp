#include "GameCity.h"

#include "SceneMainCharacter.h"

GameCity* GameCity::create() {
    GameCity* city = new GameCity();
    city->init();
    city->autorelease();
    return city;
}

void GameCity::onEnter() {
    Panel::onEnter();
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] { updateRewardRedPoint(); });
}

void GameCity::onExit() {
    _mainData.disconnect();
    Panel::onExit();
}
