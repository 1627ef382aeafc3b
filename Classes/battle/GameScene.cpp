/*
 * Traces the construction and destruction of a battle scene, each with its map id.
 */
#include "GameScene.h"

#include "Trace.h"

GameScene::GameScene(uint32_t mapId) : _mapId(mapId) {
    TRACE("[data] GameScene %u built", static_cast<unsigned>(_mapId));
}

GameScene::~GameScene() {
    TRACE("[data] GameScene %u released", static_cast<unsigned>(_mapId));
}
