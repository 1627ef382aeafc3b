#include "BaseUnit.h"

BaseUnit* BaseUnit::create(int baseUnitId, int unitId, int unitType) {
    auto* unit = new BaseUnit(baseUnitId, unitId, unitType);
    if (!unit->init()) {
        delete unit;
        return nullptr;
    }
    unit->autorelease();
    return unit;
}

BossUnit* BossUnit::create(int baseUnitId, int unitId) {
    auto* unit = new BossUnit(baseUnitId, unitId);
    if (!unit->init()) {
        delete unit;
        return nullptr;
    }
    unit->autorelease();
    return unit;
}
