#include "GameStores.h"

#include "BattleControl.h"
#include "CardTeamManager.h"
#include "CastleWarData.h"
#include "DataPool.h"
#include "HandBookData.h"
#include "LegionData.h"
#include "MonsterCardManager.h"
#include "PvpMatchManager.h"
#include "RankData.h"
#include "RedBattleData.h"
#include "RelationData.h"
#include "RobData.h"
#include "SceneMainCharacter.h"
#include "SoloPassData.h"
#include "SoloRankData.h"
#include "TreasureData.h"
#include "UnitFightData.h"

namespace app {

void createModeData() {
    getHandBookData();
    getRankData();
    getRelationData();
    getTreasureData();
    getRobData();
    getRedBattleData();
    getSoloPassData();
    getCastleWarData();
    getLegionData();
    getSoloRankData();
    getUnitFightData();
}

void releaseModeData() {
    if (BattleControl::exists()) {
        BattleControl::instance()->deleteGameScene();
    }
    UnitFightData::destroy();
    SoloRankData::destroy();
    LegionData::destroy();
    CastleWarData::destroy();
    SoloPassData::destroy();
    RedBattleData::destroy();
    RobData::destroy();
    TreasureData::destroy();
    RelationData::destroy();
    RankData::destroy();
    HandBookData::destroy();
    // The arena's opponent store is a singleton of its own, released with them.
    PvpMatchManager::destroy();
}

void createCardStores() {
    MonsterCardManager::instance();
    CardTeamManager::instance();
}

void releaseGameData() {
    SceneMainCharacter::destroy();
    releaseModeData();
    DataPool::destroy();
    CardTeamManager::destroy();
    MonsterCardManager::destroy();
}

}  // namespace app
