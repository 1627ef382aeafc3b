#include "BattleControl.h"

#include "BaseActionCmd.h"
#include "BattleScene.h"
#include "GameScene.h"
#include "engine/nodes/Layer.h"

BattleControl::BattleControl() = default;

BattleControl::~BattleControl() {
    setBattleScene(nullptr);
}

void BattleControl::setBattleScene(BattleScene* scene) {
    if (scene != nullptr) {
        scene->retain();
    }
    if (_battleScene != nullptr) {
        _battleScene->release();
    }
    _battleScene = scene;
}

void BattleControl::createSceneMap(uint32_t mapId) {
    _gameScene.reset();
    _gameScene.reset(new GameScene(mapId));
}

void BattleControl::deleteGameScene() {
    _gameScene.reset();
}

engine::Node* BattleControl::createBattleScene() {
    return engine::Layer::create();
}

bool BattleControl::pushActionCmd(std::unique_ptr<BaseActionCmd> action) {
    // Without a view nobody would ever run or free the action.
    action.reset();
    return false;
}

void BattleControl::clearWhenNetError() {
    _inBattle = false;
    _inIntro = false;
    _guildBattle = false;
    setBattleScene(nullptr);
    deleteGameScene();
}
