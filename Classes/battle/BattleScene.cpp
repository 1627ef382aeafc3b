#include "BattleScene.h"

namespace {

template <class T>
T* made(T* object) {
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace

BattleScene* BattleScene::create(BattleSceneLayer* hud) {
    return made(new BattleScene(hud));
}

BattleScene::~BattleScene() {
    for (auto& entry : _units) {
        entry.second->release();
    }
}

bool BattleScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    if (_uiLayer == nullptr) {
        _uiLayer = BattleSceneLayer::create();
    }
    if (_uiLayer == nullptr) {
        return false;
    }
    addChild(_uiLayer);
    return true;
}

BaseUnit* BattleScene::getBaseUnitByID(uint32_t id) const {
    const auto it = _units.find(id);
    return it == _units.end() ? nullptr : it->second;
}

void BattleScene::addBaseUnit(BaseUnit* unit) {
    if (unit == nullptr) {
        return;
    }
    const auto id = static_cast<uint32_t>(unit->getUnitId());
    unit->retain();
    if (BaseUnit* old = getBaseUnitByID(id)) {
        old->removeFromParent();
        old->release();
    }
    _units[id] = unit;
    addChild(unit);
}
