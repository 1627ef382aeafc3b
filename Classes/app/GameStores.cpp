/*
 * Creates the eleven mode stores by calling their accessors, whose results are ignored, and
 * destroys them in exactly the opposite order. A store added to one list belongs at the mirrored
 * place in the other.
 */
#include "GameStores.h"

#include "BattleControl.h"
#include "CastleWarData.h"
#include "HandBookData.h"
#include "LegionData.h"
#include "RankData.h"
#include "RedBattleData.h"
#include "RelationData.h"
#include "RobData.h"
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
    // The battle scene goes before any store is destroyed, and only if a BattleControl exists.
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
}

}  // namespace app
