#include "BattleControl.h"

#include "BaseActionCmd.h"
#include "BattleScene.h"
#include "GameScene.h"
#include "GuiManager.h"
#include "engine/nodes/Layer.h"

void BattleControl::Queue::pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) {
    _control.pushActionCmd(std::move(cmd));
}

BattleControl::BattleControl() = default;

BattleControl::~BattleControl() {
    // The scene hands records to the queue, which goes with this object.
    setBattleScene(nullptr);
    deleteGameScene();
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
    deleteGameScene();
    _gameScene.reset(new GameScene(mapId, _clock));
    _gameScene->setActionSink(&_queue);
}

void BattleControl::deleteGameScene() {
    _inBattle = false;
    _gameScene.reset();
}

engine::Node* BattleControl::createBattleScene() {
    return engine::Layer::create();
}

void BattleControl::gameStart() {
    _lockPush = false;
    _battleType = _gameScene ? _gameScene->getGameType() : kGameTypeStage;
    _inBattle = true;
}

bool BattleControl::pushActionCmd(std::unique_ptr<BaseActionCmd> action) {
    if (!action || !_gameScene || _lockPush) {
        return false;
    }
    if (_sink == nullptr) {
        // Without a view or a driver nobody would ever run or free the action.
        return false;
    }
    _sink->pushActionCmd(std::move(action));
    return true;
}

void BattleControl::showReliveAnimate() {
    reliveUnit();
}

void BattleControl::reliveUnit() {
    if (_gameScene) {
        _gameScene->relive(true);
    }
}

void BattleControl::clearWhenNetError() {
    _inBattle = false;
    _inIntro = false;
    _guildBattle = false;
    setBattleScene(nullptr);
    deleteGameScene();
}

void BattleControl::exitBattleScene(bool toMainScreen) {
    if (!toMainScreen) {
        _guildBattle = true;
        deleteGameScene();
        return;
    }
    clearWhenNetError();
    GuiManager::instance()->switchToScene("GameMainUi");
}
