#include "BattleScene.h"

#include "BattleControl.h"
#include "TableCatalogue.h"
#include "engine/director/Director.h"
#include "mapdata.pb.h"

namespace {

// The order layers whose content is laid out in the base geometry, in the
// order they are scaled.
constexpr int kScaledLayers[] = {10004, 10005, 10006, 10008, 10010, 10011, 10012, 10013, 10015, 10014};

// The root layer's place: the 640-pixel field centred across, its bottom at
// 248 on an 1136-pixel screen.
constexpr float kFieldWidth = 640.0f;
constexpr float kFieldBottom = 248.0f;
constexpr float kTallScreen = 1136.0f;

}  // namespace

BattleScene* BattleScene::create() {
    auto* scene = new BattleScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

BattleScene::~BattleScene() {
    if (_rootLayer != nullptr) {
        _rootLayer->release();
    }
}

bool BattleScene::init() {
    return engine::Layer::init();
}

void BattleScene::onExit() {
    stopAllActions();
    engine::Layer::onExit();
}

void BattleScene::loadGameMap(int mapId) {
    if (_rootLayer != nullptr) {
        _rootLayer->removeFromParent();
        _rootLayer->release();
        _rootLayer = nullptr;
    }
    _rootLayer = engine::Layer::create();
    _rootLayer->retain();
    addChild(_rootLayer);
    setMapId(mapId);

    BattleControl::instance()->setBattleTileNum(tbx::mapdata(static_cast<unsigned int>(mapId)).battlearea());
    initOrderLayer();

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _rootLayer->setPosition(engine::Vec2((visible.width - kFieldWidth) / 2.0f,
                                         kFieldBottom + (visible.height - kTallScreen) / 2.0f));
}

void BattleScene::initOrderLayer() {
    if (_rootLayer == nullptr) {
        return;
    }
    _rootLayer->removeAllChildren();
    for (int tag = kFirstOrderLayer; tag <= kLastOrderLayer; ++tag) {
        engine::Node* layer = engine::Node::create();
        layer->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        _rootLayer->addChild(layer, tag, tag);
    }
    const float scale = BattleControl::instance()->getTileScale();
    for (int tag : kScaledLayers) {
        getOrderLayer(tag)->setScale(scale);
    }
    getOrderLayer(kCacheLayer)->setVisible(false);
}

engine::Node* BattleScene::getOrderLayer(int tag) const {
    return _rootLayer != nullptr ? _rootLayer->getChildByTag(tag) : nullptr;
}

BattleSceneLayer* BattleScene::getUiLayer() const {
    engine::Node* layer = getOrderLayer(kHudLayer);
    return layer != nullptr ? dynamic_cast<BattleSceneLayer*>(layer->getChildByTag(kHudTag)) : nullptr;
}

BaseUnit* BattleScene::getBaseUnitByID(uint32_t id) const {
    engine::Node* layer = getOrderLayer(kUnitLayer);
    return layer != nullptr ? dynamic_cast<BaseUnit*>(layer->getChildByTag(static_cast<int>(id))) : nullptr;
}

void BattleScene::addEffectToScene(engine::Node* node, int tag) {
    engine::Node* layer = getOrderLayer(tag);
    if (layer != nullptr && node != nullptr) {
        layer->addChild(node);
    }
}

engine::Vec2 BattleScene::touchPointToScene(const engine::Vec2& point) const {
    return _rootLayer != nullptr ? _rootLayer->convertToNodeSpace(point) : engine::Vec2(0.0f, 0.0f);
}

void BattleScene::BulletTimeEnd() {
    BattleControl::instance()->BulletTimeEnd();
}
