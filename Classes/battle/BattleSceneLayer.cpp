#include "BattleSceneLayer.h"

BattleSceneLayer::~BattleSceneLayer() {
    for (auto& entry : _cells) {
        entry.second->release();
    }
}

BattleSkillCell* BattleSceneLayer::getSkillCellByHeroID(int heroId) const {
    const auto it = _cells.find(heroId);
    return it == _cells.end() ? nullptr : it->second;
}

void BattleSceneLayer::addSkillCell(int heroId, BattleSkillCell* cell) {
    if (cell == nullptr) {
        return;
    }
    cell->retain();
    const auto it = _cells.find(heroId);
    if (it != _cells.end()) {
        it->second->release();
        it->second = cell;
    } else {
        _cells.emplace(heroId, cell);
    }
}

bool BattleSceneLayer::ccTouchBegan(engine::Touch* /*touch*/) {
    return _infoShown;
}
