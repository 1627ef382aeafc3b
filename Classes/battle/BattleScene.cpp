/*
 * Builds the node tree a battle is drawn in and plays its round and defeat banners. loadGameMap
 * drops the old root layer and fills a new one in a fixed order: the tagged order layers come
 * first, because backgrounds, floor, HUD, tile markers and cached animations all find their parent
 * through getOrderLayer. The banner methods add an animation to the top effect layer and lock the
 * battle's action queue for its running time, so that queued steps wait for the picture.
 * BattleControl supplies the tile geometry and owns the queue.
 */
#include "BattleScene.h"

#include <memory>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "BattleAnimateKinds.h"
#include "BattleControl.h"
#include "BattleStepRecords.h"
#include "GuiManager.h"
#include "RoundRecords.h"
#include "SceneEvent.h"
#include "SkillAreaAni.h"
#include "TableCatalogue.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrameCache.h"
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
constexpr float kHalfField = 320.0f;
constexpr float kDarkLayerX = -400.0f;
constexpr float kDownBackgroundY = 41.0f;
constexpr unsigned kBatchCapacity = 20;
// Where the banners and the defeat stand: the base field's centre.
const engine::Vec2 kFieldCentre(320.0f, 320.0f);

constexpr int kRoundLockPlayer = ACTION_TYPE_NPC_ROUND_END;  // 1009
constexpr int kRoundLockNpc = ACTION_TYPE_NPC_ROUND_START;   // 1021
constexpr int kSceneEventLock = ACTION_TYPE_SCENE_EVENT;     // 1020

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// The screen's part above the field's 640 points, centred: 248 on an
// 1136-point screen.
float screenOffset(float visibleHeight) {
    // A 960-point screen gives 160, and one shorter than 640 points gives a negative offset.
    return visibleHeight / 2.0f - kHalfField;
}

engine::Vec2 tile(int x, int y) {
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

// A scene whose init fails is deleted directly, since it has not yet been handed to the
// autorelease pool. The caller gets null then, and otherwise an autoreleased scene it must retain
// or add to a parent.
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
    setFloors(nullptr, nullptr);
    setTouchedUnit(nullptr);
    setLastReleasedUnit(nullptr);
    // loadGameMap retains the root in addition to the reference its parent holds, and this release
    // gives that extra one back.
    if (_rootLayer != nullptr) {
        _rootLayer->release();
    }
}

bool BattleScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // The animations whose layouts and pictures the battle keeps loaded.
    _animationCache = {{"combo_8a", 1}, {"combo_8b", 1},   {"combo_10", 1},
                       {"combo_6", 1},  {"combo_fire", 1}, {"boos_show", 2}};
    return true;
}

void BattleScene::onExit() {
    // Also ends a pending actionWaitTime sequence, so its callback does not run once the scene has
    // left.
    stopAllActions();
    engine::Layer::onExit();
}

void BattleScene::setFloors(engine::Sprite* front, engine::Sprite* back) {
    // The new floors are retained before the old ones are released, so passing a sprite that is
    // already held cannot destroy it halfway. Null is allowed for either and clears that slot.
    for (engine::Sprite* floor : {front, back}) {
        if (floor != nullptr) {
            floor->retain();
        }
    }
    for (engine::Sprite* floor : {_frontFloor, _backFloor}) {
        if (floor != nullptr) {
            floor->release();
        }
    }
    _frontFloor = front;
    _backFloor = back;
}

// --- the map -------------------------------------------------------------------------

void BattleScene::loadGameMap(int mapId) {
    // The floors are children of the old root, so their references go before the root is taken
    // down.
    setFloors(nullptr, nullptr);
    if (_rootLayer != nullptr) {
        _rootLayer->removeFromParent();
        _rootLayer->release();
        _rootLayer = nullptr;
    }
    _rootLayer = engine::Layer::create();
    _rootLayer->retain();
    addChild(_rootLayer);
    // Has to come before the loading steps, because loadSceneBkg and loadGameScene read the map's
    // table row through _mapId.
    setMapId(mapId);

    // Passed on ahead of the steps that ask the control for its tile scale and tile size.
    BattleControl::instance()->setBattleTileNum(tbx::mapdata(static_cast<unsigned int>(mapId)).battlearea());
    initOrderLayer();
    loadSceneBkg();
    loadGameScene();
    loadUnit();
    cacheComboAni();

    const engine::Size visible = visibleSize();
    // A 640 by 1136 view puts the root at (0, 248), a 768 by 1024 view at (64, 192). The height
    // works out to the same value as screenOffset, which the HUD and the dark layer rely on to
    // undo it.
    _rootLayer->setPosition(engine::Vec2((visible.width - kFieldWidth) / 2.0f,
                                         kFieldBottom + (visible.height - kTallScreen) / 2.0f));
    hidenMoveArea();
}

void BattleScene::initOrderLayer() {
    if (_rootLayer == nullptr) {
        return;
    }
    _rootLayer->removeAllChildren();
    // The tag also serves as the z order, so a layer with a higher number is drawn over those with
    // lower ones.
    for (int tag = kFirstOrderLayer; tag <= kLastOrderLayer; ++tag) {
        engine::Node* layer = engine::Node::create();
        layer->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        _rootLayer->addChild(layer, tag, tag);
    }
    const float scale = BattleControl::instance()->getTileScale();
    // Every tag in kScaledLayers must lie within the range created above, since the layer is used
    // without a null check.
    for (int tag : kScaledLayers) {
        getOrderLayer(tag)->setScale(scale);
    }
    // This layer only keeps nodes in memory for cacheComboAni, so it is not drawn.
    getOrderLayer(kCacheLayer)->setVisible(false);
}

void BattleScene::loadSceneBkg() {
    const pb::mapdata_data& row = tbx::mapdata(static_cast<unsigned int>(_mapId));
    const std::pair<int, const std::string*> backgrounds[] = {
        {kNearBackgroundLayer, &row.bg_1()},
        {kMiddleBackgroundLayer, &row.bg_2()},
        {kFarBackgroundLayer, &row.bg_3()},
    };
    AnimateActionManager* animations = AnimateActionManager::instance();
    for (const auto& [tag, name] : backgrounds) {
        engine::Node* layer = getOrderLayer(tag);
        if (layer == nullptr) {
            continue;
        }
        // Two copies side by side: the holder can slide right by up to 640
        // over a seamless 1280-pixel strip.
        engine::Node* holder = engine::Node::create();
        // The holder is added even when the table names no background, so a lookup by its tag
        // still finds a node, if an empty one.
        layer->addChild(holder, 0, kBackgroundHolderTag);
        for (int copy = 0; copy < 2 && !name->empty(); ++copy) {
            AnimateNode* node = animations->createAnimateNode(name->c_str());
            // If the first copy cannot be made the second is not tried.
            if (node == nullptr) {
                break;
            }
            node->setAnimateAutoRemove(false);
            node->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            node->setAntiAliasTexParameters();
            if (copy == 0) {
                node->setPosition(engine::Vec2(0.0f, kFieldWidth));
                holder->addChild(node);
            } else {
                // The first copy stands at (0, 640) and this one a field's width to its left at
                // (-640, 640). It waits stopped and hidden, and its tag is how it can be found
                // again.
                node->setPosition(engine::Vec2(-kFieldWidth, kFieldWidth));
                node->stopAllActions();
                node->setVisible(false);
                holder->addChild(node, 0, kSecondBackgroundTag);
            }
        }
    }
    engine::Node* near = getOrderLayer(kNearBackgroundLayer);
    // Stays null when the layer is absent or the row names no picture, and the strip is then left
    // out.
    engine::SpriteFrame* down =
        near != nullptr && !row.down_bg().empty()
            ? engine::SpriteFrameCache::getInstance()->spriteFrameByName(row.down_bg())
            : nullptr;
    if (down != nullptr) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(down);
        // Anchored by its top left corner, so the picture hangs downward from y 41 whatever its
        // height.
        sprite->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        sprite->setPosition(engine::Vec2(0.0f, kDownBackgroundY));
        near->addChild(sprite);
    }
}

// The floor, and its copy for scrolling to the next area.
void BattleScene::placeFloors(const std::string& background, const engine::Size& visible) {
    if (engine::Node* layer = getOrderLayer(kFloorLayer)) {
        engine::Sprite* front =
            background.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(background);
        engine::Sprite* back =
            front != nullptr ? engine::Sprite::createWithSpriteFrameName(background) : nullptr;
        // Both sprites or neither: the pair is stored only when complete. The back floor waits
        // hidden one screen width to the left, at x -640 on a 640-point view.
        if (front != nullptr && back != nullptr) {
            front->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            back->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            front->setPosition(engine::Vec2(0.0f, 0.0f));
            back->setPosition(engine::Vec2(-visible.width, 0.0f));
            back->setVisible(false);
            layer->addChild(front);
            layer->addChild(back);
            setFloors(front, back);
        }
    }
}

// The HUD, its top at the top of the screen.
void BattleScene::placeHud(const engine::Size& visible, float offset) {
    engine::Node* hudLayer = getOrderLayer(kHudLayer);
    // The tag check keeps a second HUD from being added to the same layer. After loadGameMap the
    // layer is new, so a new HUD is made for each map.
    if (hudLayer != nullptr && hudLayer->getChildByTag(kHudTag) == nullptr) {
        if (BattleSceneLayer* hud = GuiManager::createPanelOnly<BattleSceneLayer>()) {
            hud->ignoreAnchorPointForPosition(false);
            hud->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            // The y is in the root's coordinates. On an 1136-point screen the offset is 248, so
            // the top goes to 888, and the root's own 248 brings it to 1136, the screen's top
            // edge.
            hud->setPosition(engine::Vec2((visible.width - hud->getContentSize().width) / 2.0f,
                                          static_cast<float>(static_cast<int>(visible.height - offset))));
            hud->setTag(kHudTag);
            hudLayer->addChild(hud);
            hud->ScreenPos(static_cast<int>(offset));
        }
    }
}

// Three markers per tile of the skill areas, hidden, at the tiles' centres in
// the base geometry.
void BattleScene::placeSkillMarkers(int columns, int rows) {
    BattleControl* control = BattleControl::instance();
    engine::Node* areas = getOrderLayer(kSkillAreaLayer);
    engine::SpriteBatchNode* markers =
        areas != nullptr ? engine::SpriteBatchNode::create("images/target-a.pkm", kBatchCapacity) : nullptr;
    if (markers != nullptr) {
        areas->addChild(markers, 0, kFirstBatchTag);
        for (int x = 0; x < columns; ++x) {
            for (int y = 0; y < rows; ++y) {
                for (int kind = SkillAreaAni::kOwnKind; kind <= SkillAreaAni::kWarningKind; ++kind) {
                    SkillAreaAni* marker = SkillAreaAni::create(kind);
                    if (marker == nullptr) {
                        continue;
                    }
                    marker->setPosition(control->tileCenterPoint(tile(x, y), false));
                    marker->setVisible(false);
                    // The tag combines tile and kind, so the markers sharing one tile can still be
                    // looked up separately.
                    markers->addChild(marker, 0, BattleControl::tileToTagByType(tile(x, y), kind));
                }
            }
        }
    }
}

void BattleScene::loadGameScene() {
    const engine::Size visible = visibleSize();
    const float offset = screenOffset(visible.height);
    BattleControl* control = BattleControl::instance();
    const pb::mapdata_data& row = tbx::mapdata(static_cast<unsigned int>(_mapId));

    placeFloors(row.battle_bg(), visible);
    placeHud(visible, offset);

    // The dark layer, transparent until a dark skill shows it.
    if (engine::Node* layer = getOrderLayer(kDarkLayer)) {
        engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0),
                                                              visible.width * 2.0f, visible.height * 2.0f);
        // The colour node is twice the view in each direction and starts left of and below the
        // field. Before any layer scale, an 1136-point screen gives y -496, which is 248 below the
        // screen's bottom once the root's position is added.
        dark->setPosition(engine::Vec2(kDarkLayerX, -2.0f * offset));
        layer->addChild(dark, 0, kDarkLayer);
        // The whole order layer is hidden, so showing the darkness takes both a visible layer and
        // a colour that is no longer transparent.
        layer->setVisible(false);
    }

    // One sprite per tile of each move batch and three markers per tile of
    // the skill areas, at the tiles' centres in the base geometry.
    const engine::Size tiles = control->getTileSize(true);
    const int columns = static_cast<int>(tiles.width);
    const int rows = static_cast<int>(tiles.height);
    // Makes one batch and fills it with a sprite per tile, tagged by tile and kind. A missing
    // layer or batch skips that set and leaves the others to load.
    auto fillBatch = [&](int layerTag, const char* file, int batchTag, int kind) {
        engine::Node* layer = getOrderLayer(layerTag);
        engine::SpriteBatchNode* batch =
            layer != nullptr ? engine::SpriteBatchNode::create(file, kBatchCapacity) : nullptr;
        if (batch == nullptr) {
            return;
        }
        layer->addChild(batch, 0, batchTag);
        for (int x = 0; x < columns; ++x) {
            for (int y = 0; y < rows; ++y) {
                engine::Sprite* sprite = engine::Sprite::createWithTexture(batch->getTexture());
                sprite->setPosition(control->tileCenterPoint(tile(x, y), false));
                batch->addChild(sprite, 0, BattleControl::tileToTagByType(tile(x, y), kind));
            }
        }
    };
    fillBatch(kPlayerMoveLayer, "images/move.png", kFirstBatchTag, kPlayerTileKind);
    // Uses the same kind as the batch above, so the sprites' tags repeat; the two sets are told
    // apart by their batch tags.
    fillBatch(kPlayerMoveLayer, "images/move_banself.png", kSecondBatchTag, kPlayerTileKind);
    fillBatch(kEnemyMoveLayer, "images/move_enemy.png", kFirstBatchTag, kEnemyTileKind);

    placeSkillMarkers(columns, rows);
}

void BattleScene::cacheComboAni() {
    engine::Node* store = getOrderLayer(kCacheLayer);
    if (store == nullptr) {
        return;
    }
    AnimateActionManager* animations = AnimateActionManager::instance();
    for (const auto& [name, kind] : _animationCache) {
        // The number beside each name picks the factory: 2 builds a battle animation, anything
        // else a plain one. A name that cannot be built is skipped and the rest are still cached.
        AnimateNode* node = kind == 2 ? animations->createBattleAnimateNode(name.c_str())
                                      : animations->createAnimateNode(name.c_str());
        if (node == nullptr) {
            continue;
        }
        store->addChild(node);
        // The node is kept only for what it holds loaded, so its actions need not run.
        node->stopAllActions();
    }
    if (engine::LabelBMFont* number = engine::LabelBMFont::create("1", "images/num_bloodblue.fnt")) {
        number->setVisible(false);
        store->addChild(number);
    }
}

// --- lookups ---------------------------------------------------------------------------

engine::Node* BattleScene::getOrderLayer(int tag) const {
    // Gives null before the first loadGameMap and for a tag outside the created range, so callers
    // test the result.
    return _rootLayer != nullptr ? _rootLayer->getChildByTag(tag) : nullptr;
}

BattleSceneLayer* BattleScene::getUiLayer() const {
    engine::Node* layer = getOrderLayer(kHudLayer);
    return layer != nullptr ? dynamic_cast<BattleSceneLayer*>(layer->getChildByTag(kHudTag)) : nullptr;
}

BaseUnit* BattleScene::getBaseUnitByID(uint32_t id) const {
    engine::Node* layer = getOrderLayer(kUnitLayer);
    // Units are found by their child tag, so a unit must be added to this layer with its id as the
    // tag. A child of another type gives null.
    return layer != nullptr ? dynamic_cast<BaseUnit*>(layer->getChildByTag(static_cast<int>(id))) : nullptr;
}

void BattleScene::addEffectToScene(engine::Node* node, int tag) {
    engine::Node* layer = getOrderLayer(tag);
    if (layer != nullptr && node != nullptr) {
        layer->addChild(node);
    }
}

engine::Vec2 BattleScene::touchPointToScene(const engine::Vec2& point) const {
    // Converts into the root layer's coordinates, which takes out the root's position on the
    // screen. Without a map the answer is the origin, which looks the same as a real touch there.
    return _rootLayer != nullptr ? _rootLayer->convertToNodeSpace(point) : engine::Vec2(0.0f, 0.0f);
}

// --- banners and ends --------------------------------------------------------------------

void BattleScene::holdFor(int type, float seconds) const {
    // The lock and the delayed unlock must name the same type, or the queue would stay held by the
    // first one.
    BattleControl* control = BattleControl::instance();
    control->LockActionQueue(type);
    control->delayUnLockActionQueue(seconds, type);
}

void BattleScene::showPlayerRound() {
    AnimateNode* banner = AnimateActionManager::instance()->createAnimateNode("turn_player");
    if (banner != nullptr) {
        banner->runAutoAnimate(0.0f);
        banner->setPosition(kFieldCentre);
        addEffectToScene(banner, kTopEffectLayer);
    }
    if (BattleSceneLayer* hud = getUiLayer()) {
        hud->updateBattle();
    }
    // Without a banner the hold is still taken, with a delay of 0 seconds, so the round takes the
    // same path whether or not the animation could be made.
    holdFor(kRoundLockPlayer, banner != nullptr ? banner->getDefaultRunTime() : 0.0f);
}

void BattleScene::showNpcRound() {
    AnimateNode* banner = AnimateActionManager::instance()->createAnimateNode("turn_emeny");
    if (banner != nullptr) {
        banner->runAutoAnimate(0.0f);
        banner->setPosition(kFieldCentre);
        addEffectToScene(banner, kTopEffectLayer);
    }
    // Unlike the player's round, this one does not refresh the HUD.
    holdFor(kRoundLockNpc, banner != nullptr ? banner->getDefaultRunTime() : 0.0f);
}

void BattleScene::gameLost() {
    setMapId(0);
    AnimateNode* lose = AnimateActionManager::instance()->createAnimateNode("lose");
    if (lose != nullptr) {
        lose->setPosition(kFieldCentre);
        addEffectToScene(lose, kTopEffectLayer);
        // The lock is taken before the tips are pushed below, which is what makes them wait. If
        // the animation is missing no lock is taken here and the tips are pushed all the same.
        holdFor(ACTION_TYPE_GAMELOST, lose->getDefaultRunTime());
    }
    BattleControl* control = BattleControl::instance();
    switch (control->getBattleType()) {
        case kGameTypeStage:
        case kGameTypeStageAlt:
        case kGameTypeSkillBattle:
        case kGameTypeSoloChallenge: {
            // The tips wait for the queue, so they come once "lose" has played.
            std::unique_ptr<SceneEvent> tips = SceneEvent::create();
            tips->step = &BattleScene::gameLostAnifinish;
            control->pushActionCmd(std::move(tips));
            break;
        }
        // The remaining battle types get the defeat animation but no tips from here.
        default:
            break;
    }
}

// Runs as the queued step that gameLost pushes, not as a callback of the animation.
void BattleScene::gameLostAnifinish() {
    BattleControl::instance()->showLostTipLayer();
}

void BattleScene::gameWin() {
    // The battle may have run at double or triple speed.
    engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}

void BattleScene::actionWaitTime(float seconds) {
    // Only the end of the wait is handled here: after the delay HandleActionFin opens the scene
    // event lock. The lock itself has to be taken elsewhere before the wait begins.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create([this] { HandleActionFin(); })}));
}

void BattleScene::HandleActionFin() {
    BattleControl::instance()->unLockActionQueue(kSceneEventLock);
}

void BattleScene::BulletTimeEnd() {
    BattleControl::instance()->BulletTimeEnd();
}
