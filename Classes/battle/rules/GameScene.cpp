#include "GameScene.h"

#include "GameGlobalConfig.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "mapdata.pb.h"

GameScene::GameScene(uint32_t mapId, BattleClock* clock) : GameSceneData(mapId, clock) {
    GameGlobalConfig::init();  // table changes take effect at the next battle
    setIsPvp(false);
    setOwnerid(0);
    const pb::mapdata_data& row = tbx::mapdata(mapId);
    setMapRow(row.tbxid() != 0 ? &row : nullptr);
    TRACE("[data] GameScene %u built", static_cast<unsigned>(mapId));
}

GameScene::~GameScene() {
    TRACE("[data] GameScene %u released", static_cast<unsigned>(getMapId()));
}
