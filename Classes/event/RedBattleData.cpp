#include "RedBattleData.h"

#include "Trace.h"

RedBattleData::RedBattleData() {
    TRACE("[data] %s built", "RedBattleData");
}

RedBattleData::~RedBattleData() {
    TRACE("[data] %s released", "RedBattleData");
}

RedBattleData* getRedBattleData() {
    return RedBattleData::instance();
}
