#pragma once
// The central client state. Here only the slots the per-frame update asks: the
// running battle scene and the castle-war data; their owners fill them.
#include "Singleton.h"

class GameScene;
class CastleWarData;

class DataPool : public Zov::Singleton<DataPool> {
  public:
    // The running battle scene, or null outside a battle (not owned here).
    GameScene* getGameScene() const { return _gameScene; }
    void setGameScene(GameScene* scene) { _gameScene = scene; }

    CastleWarData* getCastleWarData() const { return _castleWar; }
    void setCastleWarData(CastleWarData* data) { _castleWar = data; }

  private:
    GameScene* _gameScene = nullptr;
    CastleWarData* _castleWar = nullptr;
};
