#include "BattleControl.h"

#include "GameScene.h"
#include "engine/nodes/Layer.h"

BattleControl::BattleControl() = default;

BattleControl::~BattleControl() = default;

void BattleControl::createSceneMap(uint32_t mapId) {
    _gameScene.reset();
    _gameScene.reset(new GameScene(mapId));
}

void BattleControl::deleteGameScene() {
    _gameScene.reset();
}

void BattleControl::clearWhenNetError() {
    _inBattle = false;
    _inIntro = false;
    _guildBattle = false;
    deleteGameScene();
}

engine::Node* BattleControl::createBattleScene() {
    return engine::Layer::create();
}
