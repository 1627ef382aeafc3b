// The battle scene's sequences: the start, the area changes, the revival,
// each pushed as scene events (1020) that the action queue plays in order.
// A step that plays holds 1020 and gives it back when it is done; every
// step does nothing once the battle has gone.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "AnimateNodeKinds.h"
#include "BaseUnit.h"
#include "BattleAnimateKinds.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "BattleSceneLayer.h"
#include "BattleViewServices.h"
#include "BlockObject.h"
#include "CardAnimateKinds.h"
#include "DataPool.h"
#include "FlagStoneObject.h"
#include "GameScene.h"
#include "GuiManager.h"
#include "LuaHandleMsg.h"
#include "RelationData.h"
#include "SceneEvent.h"
#include "SceneUnit.h"
#include "TableCatalogue.h"
#include "TableJson.h"
#include "UiServices.h"
#include "areadata.pb.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "mapdata.pb.h"
#include "sounddata.pb.h"
#include "unitdata.pb.h"

namespace {

using Step = SceneEvent::Step;

// The steps give this lock back in two ways: most set a timed release when they start, while the
// two scroll steps take it in startScroll and return it only when scrollSceneFin runs at the end
// of their action. Any new exit from a step must leave one of these releases behind once the lock
// is taken, or the queue stays held.
constexpr int kSceneEventLock = ACTION_TYPE_SCENE_EVENT;
const engine::Vec2 kFieldCentre(320.0f, 320.0f);
constexpr float kBackgroundWidth = 640.0f;
constexpr int kEffectZ = 1000;
constexpr int kLuaRound = 10;
constexpr int kLuaSceneInit = 45;
constexpr int kLuaAreaInit = 46;
constexpr int kBlockSound = 3000;
constexpr float kObjectFade = 0.3f;
constexpr float kEnemyStep = 0.2f;
constexpr float kBossPause = 2.5f;
// Added after the last enemy's turn. Three ordinary enemies appear at 0, 0.2 and 0.4 s, the sum
// ends at 0.6 and the queue goes on at 0.7 s.
constexpr float kEnemyTail = 0.1f;
constexpr float kHeroFromRight = 640.0f;
constexpr float kHeroWalk = 0.3f;
constexpr float kHeroStep = 0.1f;
// Must cover the last hero's walk less one step, 0.3 - 0.1 = 0.2 s. With four heroes the last one
// sets off at 0.3 s and arrives at 0.6, and the release comes at 0.4 + 0.4 = 0.8 s.
constexpr float kHeroTail = 0.4f;
// Tied to the width / 8 step in heroJumpToNextArea: 4 jumps of 2 legs are 8 steps, exactly one
// screen width. Changing one without the other leaves the floors short of or past their place.
constexpr int kJumps = 4;
constexpr float kJumpFirstLeg = 0.11f;
constexpr float kJumpSecondLeg = 0.22f;
constexpr float kJumpRest = 0.1f;
constexpr float kEliteLeg = 1.2f;
constexpr float kEliteEaseRate = 3.0f;
constexpr int kEliteAreaType = 3;
constexpr int kEnemySide = 1;  // the rules' unit type of the enemies
constexpr int kPlayerSide = 2;

// The background layers and the share of 640 pixels each leg scrolls them:
// the near one fastest.
struct BackgroundLeg {
    int layer;
    // On the near layer 1/8 of 640 is 80 pixels a leg, so the 8 legs of an area change scroll 640
    // and bring it back to its start. The middle layer covers 320 and the far one 160.
    float jumpShare;   // each of a jump's two legs
    float eliteShare;  // each of the elite slide's two legs
};
const BackgroundLeg kBackgroundLegs[] = {
    {BattleScene::kFarBackgroundLayer, 1.0f / 32.0f, 1.0f / 4.0f},
    {BattleScene::kMiddleBackgroundLayer, 1.0f / 16.0f, 1.0f / 2.0f},
    {BattleScene::kNearBackgroundLayer, 1.0f / 8.0f, 1.0f},
};

// Null once the rules' battle has gone, so the steps ask again when they run instead of keeping
// the pointer from the time they were pushed.
GameScene* rulesBattle() {
    return BattleControl::instance()->getGameScene();
}

// Nothing is played here: the event carries a member function pointer and is handed over to the
// queue, which owns it from then on. The step reads the battle's state when executeSceneEvent runs
// it, not when it is pushed.
void push(Step step, uint32_t sceneType = 0) {
    std::unique_ptr<SceneEvent> event = SceneEvent::create();
    event->step = step;
    event->setSceneType(sceneType);
    BattleControl::instance()->pushActionCmd(std::move(event));
}

void pushAll(std::initializer_list<Step> steps, uint32_t sceneType = 0) {
    for (Step step : steps) {
        push(step, sceneType);
    }
}

// Returns at once. The lock is released by the timer, so the caller can start its animation and
// leave, and the next event waits for the given seconds.
void holdSceneEvent(float seconds) {
    BattleControl* control = BattleControl::instance();
    control->LockActionQueue(kSceneEventLock);
    control->delayUnLockActionQueue(seconds, kSceneEventLock);
}

float visibleWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

bool isBossRow(uint32_t baseUnitId) {
    return tbx::unitdata(baseUnitId).isboss() == 1;
}

// The battle's music and the stored music switch.
void playBattleMusic() {
    // The sound row for battle types without a case below; types 1 and 2 share row 3.
    uint32_t row = 6;
    switch (BattleControl::instance()->getBattleType()) {
        case 8:
            row = 9;
            break;
        case 9:
            row = 10;
            break;
        case 1:
        case 2:
            row = 3;
            break;
        default:
            break;
    }
    battle::BattleViewServices& services = BattleControl::services();
    services.playBackgroundMusic(tbx::sounddata(row).filename(), true);
    // The stored switch is applied after the track has been chosen, so with music off the battle's
    // track is already set but stopped.
    const bool on = DataPool::instance()->getMusicState();
    services.setMusicState(on);
    if (on) {
        services.startAllMusic();
    } else {
        services.stopAllMusic();
    }
}

}  // namespace

// --- the sequences ---------------------------------------------------------------------------

void BattleScene::gameStart() {
    engine::EngineLog::log("Game Start ");
    playBattleMusic();
    pushAll({&BattleScene::sceneInitLuaCall, &BattleScene::gameStartAni, &BattleScene::flagstoneAppear,
             &BattleScene::heroEnterScene, &BattleScene::EnemyAppear, &BattleScene::blockAppear,
             &BattleScene::arrowAppear, &BattleScene::showRelation, &BattleScene::areaLuaCall,
             &BattleScene::startAutoFight});
}

// No enemy step here. The countdown is started by the last step, so it does not run while the
// clock animation still holds the queue.
void BattleScene::treaGameStart() {
    playBattleMusic();
    // Tagged with the treasure battle's type, they pass its queue's filter.
    pushAll({&BattleScene::flagstoneAppear, &BattleScene::heroEnterScene, &BattleScene::blockAppear,
             &BattleScene::arrowAppear, &BattleScene::areaLuaCall, &BattleScene::treaStartTimeAni,
             &BattleScene::treaTimeUpdateStart},
            BattleControl::instance()->getBattleType());
}

void BattleScene::moveToNextArea(bool bossArea) {
    GameScene* scene = rulesBattle();
    if (scene == nullptr) {
        return;
    }
    // Comes before the area type is read and before the steps are pushed, so both the choice below
    // and the steps work with the state the rules have after the move.
    scene->nextMapArea();
    // The caller's flag wins over the table: a boss area of type 3 still takes the boss sequence.
    if (bossArea) {
        moveToBossArea();
    } else if (tbx::areadata(scene->getAreaId()).type() == kEliteAreaType) {
        moveToEliteArea();
    } else {
        moveToNormalArea();
    }
}

// showAreaChange takes no lock, so its label plays over the jump that follows. The area's script
// runs before the stones, enemies and blocks are built, so changes it makes to the maps they read
// are picked up.
void BattleScene::moveToNormalArea() {
    pushAll({&BattleScene::blockDisAppear, &BattleScene::showAreaChange, &BattleScene::heroJumpToNextArea,
             &BattleScene::areaInitLuaCall, &BattleScene::flagstoneAppear, &BattleScene::EnemyAppear,
             &BattleScene::blockAppear, &BattleScene::arrowAppear, &BattleScene::areaLuaCall,
             &BattleScene::startAutoFight});
}

// The slide carries the heroes off to the right, so heroEnterScene follows it directly to walk
// them back in.
void BattleScene::moveToEliteArea() {
    pushAll({&BattleScene::blockDisAppear, &BattleScene::enterBossAreaWarning,
             &BattleScene::heroMoveToEliteArea, &BattleScene::heroEnterScene, &BattleScene::areaInitLuaCall,
             &BattleScene::flagstoneAppear, &BattleScene::EnemyAppear, &BattleScene::blockAppear,
             &BattleScene::arrowAppear, &BattleScene::areaLuaCall, &BattleScene::startAutoFight});
}

// Unlike the normal change, the heroes walk in again after the jump, and only once the enemies
// have had their turn.
void BattleScene::moveToBossArea() {
    pushAll({&BattleScene::blockDisAppear, &BattleScene::enterBossAreaWarning,
             &BattleScene::heroJumpToNextArea, &BattleScene::areaInitLuaCall, &BattleScene::flagstoneAppear,
             &BattleScene::EnemyAppear, &BattleScene::heroEnterScene, &BattleScene::blockAppear,
             &BattleScene::arrowAppear, &BattleScene::areaLuaCall, &BattleScene::startAutoFight});
}

// Uses the same appear steps as an area change. Units that still have a view are placed again
// rather than created twice, and reliveFinish waits for both holds.
void BattleScene::reliveUnit() {
    pushAll({&BattleScene::EnemyAppear, &BattleScene::heroEnterScene, &BattleScene::arrowAppear,
             &BattleScene::reliveFinish});
}

// Runs one queued step on this scene. The check here covers steps that do not look for the battle
// themselves, such as sceneInitLuaCall. A skipped event takes no lock, so it holds nothing up.
void BattleScene::executeSceneEvent(SceneEvent* event) {
    if (rulesBattle() == nullptr || event == nullptr) {
        return;
    }
    // Read once into a whole pointer: gcc's optimiser otherwise takes the
    // call through a split copy it believes may be unset.
    const SceneEvent::Step step = event->step;
    if (step != nullptr) {
        (this->*step)();
    }
}

// --- the steps -------------------------------------------------------------------------------

void BattleScene::sceneInitLuaCall() {
    LuaHandleMsg::executeLuaScript(kLuaSceneInit, getMapId());
}

void BattleScene::areaInitLuaCall() {
    if (GameScene* scene = rulesBattle()) {
        LuaHandleMsg::executeLuaScript(kLuaAreaInit, static_cast<int>(scene->getAreaId()));
    }
}

// The lock is taken only after the title is in the scene. If the title cannot be made, the step
// ends without a hold and the queue moves straight on.
void BattleScene::gameStartAni() {
    GameScene* scene = rulesBattle();
    if (scene == nullptr) {
        return;
    }
    auto* title = AnimateActionManager::instance()->createBattleAnimateNode("gamestart");
    if (title == nullptr) {
        return;
    }
    title->setPosition(kFieldCentre);
    title->setTTFString(tbx::mapdata(scene->getMapId()).name().c_str());
    addEffectToScene(title, kTopEffectLayer);
    holdSceneEvent(title->getDefaultRunTime());
}

// Builds stones for board, heart and reward blocks; obstacles are left to blockAppear. The layer
// is not emptied first, which is why the area changes run blockDisAppear earlier. No lock is
// taken.
void BattleScene::flagstoneAppear() {
    engine::EngineLog::log("flagstone Appear");
    GameScene* scene = rulesBattle();
    engine::Node* layer = getOrderLayer(kFlagStoneLayer);
    if (scene == nullptr || layer == nullptr) {
        return;
    }
    BattleControl* control = BattleControl::instance();
    for (const auto& [key, block] : scene->getBlockMap()) {
        if (block->type != GameBlockData::kBoard && block->type != GameBlockData::kHeart &&
            block->type != GameBlockData::kReward) {
            continue;
        }
        FlagStoneObject* stone = FlagStoneObject::createFlagStoneObject(block->type, nullptr);
        if (stone == nullptr) {
            continue;
        }
        layer->addChild(stone);
        // The stone is created from the type alone, so a reward needs its object id passed
        // separately to show the right item.
        if (block->type == GameBlockData::kReward) {
            stone->updateItem(block->objectId);
        }
        const engine::Vec2 tile(static_cast<float>(block->x), static_cast<float>(block->y));
        stone->setPosition(control->tileCenterPoint(tile, false));
        // The tag is made from the tile and the stone kind, so a stone can be found from its tile.
        // Blocks use the block map's key instead, on their own layer.
        stone->setTag(BattleControl::tileToTagByType(tile, kFlagStoneTileKind));
    }
}

void BattleScene::blockAppear() {
    engine::EngineLog::log("block appear");
    GameScene* scene = rulesBattle();
    engine::Node* layer = getOrderLayer(kBlockLayer);
    if (scene == nullptr || layer == nullptr) {
        return;
    }
    // The blocks are rebuilt from the map, so old ones must go first; otherwise two nodes could
    // carry the same tag.
    layer->removeAllChildren();
    BattleControl* control = BattleControl::instance();
    bool any = false;
    for (const auto& [key, block] : scene->getBlockMap()) {
        if (block->type != GameBlockData::kObstacle) {
            continue;
        }
        BlockObject* object = BlockObject::createBlockObject(block->objectId);
        if (object == nullptr) {
            continue;
        }
        object->setTag(static_cast<int>(key));
        layer->addChild(object);
        object->setPosition(control->tileCenterPoint(
            engine::Vec2(static_cast<float>(block->x), static_cast<float>(block->y)), false));
        object->objectAppear();
        ZovGuiManager::registry()->getServices()->playEffect(kBlockSound);
        any = true;
    }
    // Without an obstacle there is no fade to wait for, and the queue is not held.
    if (any) {
        holdSceneEvent(kObjectFade);
    }
}

// Works on the nodes in the layers, not on the block map: moveToNextArea has already moved the
// rules on, so the map can no longer be relied on to list what is on screen.
void BattleScene::blockDisAppear() {
    bool any = false;
    for (int tag : {kFlagStoneLayer, kBlockLayer}) {
        engine::Node* layer = getOrderLayer(tag);
        if (layer == nullptr) {
            continue;
        }
        for (engine::Node* child : layer->getChildren()) {
            // Children that are not scene objects are passed over and do not cause a hold.
            if (auto* object = dynamic_cast<SceneObject*>(child)) {
                object->objectDisAppear();
                any = true;
            }
        }
    }
    if (any) {
        holdSceneEvent(kObjectFade);
    }
}

void BattleScene::EnemyAppear() {
    GameScene* scene = rulesBattle();
    engine::Node* layer = getOrderLayer(kUnitLayer);
    if (scene == nullptr) {
        return;
    }
    BattleControl* control = BattleControl::instance();
    // Taken after the battle check, so the early return cannot leave it held. From here the
    // function always reaches the delayed release, even with no enemies, when the hold is just the
    // 0.1 s tail.
    control->LockActionQueue(kSceneEventLock);
    float delay = 0.0f;
    for (const auto& [id, unit] : scene->getEntryMap()) {
        if (unit->isInvalid() || unit->getType() != kEnemySide) {
            continue;
        }
        const bool boss = isBossRow(unit->getBaseId());
        BaseUnit* view = getBaseUnitByID(id);
        // A view from an earlier step is reused. A new one is tagged with the rules' unit id and
        // stays hidden until its turn, so it does not flash up before delayAppear.
        if (view == nullptr && layer != nullptr) {
            view = BaseUnit::create(static_cast<int>(unit->getBaseId()), static_cast<int>(id),
                                    boss ? BaseUnit::kBossKind : BaseUnit::kEnemyKind);
            if (view != nullptr) {
                view->initBloodBar();
                view->setVisible(false);
                layer->addChild(view, 0, static_cast<int>(id));
            }
        }
        if (view != nullptr) {
            view->setPosition(control->positionAt(unit->getPosList(), false));
            view->setArrowVisible(false);
            view->delayAppear(delay);
        }
        // The boss pause falls after the boss, not before: a boss at 0 s puts the next enemy at
        // 2.7 s. The delay grows even if no view could be made.
        delay += kEnemyStep + (boss ? kBossPause : 0.0f);
    }
    control->delayUnLockActionQueue(delay + kEnemyTail, kSceneEventLock);
    if (BattleSceneLayer* hud = getUiLayer()) {
        hud->notifyUpdateBattleLayer(false);
    }
}

// Existing heroes are moved too, not only new ones, so the same step serves the start, the revival
// and the returns after a scroll.
void BattleScene::heroEnterScene() {
    GameScene* scene = rulesBattle();
    engine::Node* layer = getOrderLayer(kUnitLayer);
    if (scene == nullptr) {
        return;
    }
    BattleControl* control = BattleControl::instance();
    control->LockActionQueue(kSceneEventLock);
    float delay = 0.0f;
    for (const auto& [id, unit] : scene->getEntryMap()) {
        if (unit->getType() != kPlayerSide) {
            continue;
        }
        BaseUnit* view = getBaseUnitByID(id);
        if (view == nullptr && layer != nullptr) {
            view = BaseUnit::create(static_cast<int>(unit->getBaseId()), static_cast<int>(id),
                                    BaseUnit::kPlayerKind);
            if (view != nullptr) {
                view->initBloodBar();
                layer->addChild(view, 0, static_cast<int>(id));
            }
        }
        if (view == nullptr) {
            continue;
        }
        const engine::Vec2 p = control->positionAt(unit->getPosList(), false);
        // The walk runs leftwards from 640 pixels beyond the hero's place: for x = 160 it starts
        // at 800 and reaches 160 in 0.3 s, whatever the hero's position was before.
        view->setPosition(engine::Vec2(p.x + kHeroFromRight, p.y));
        view->setArrowVisible(false);
        view->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::MoveTo::create(kHeroWalk, p)}));
        // Only heroes with a view reach this line, so a missing one leaves no gap in the file.
        delay += kHeroStep;
    }
    control->delayUnLockActionQueue(delay + kHeroTail, kSceneEventLock);
}

// Turns the arrows back on for both sides. EnemyAppear and heroEnterScene hide them while units
// are moving in, so this step has to come after those two.
void BattleScene::arrowAppear() {
    GameScene* scene = rulesBattle();
    if (scene == nullptr) {
        return;
    }
    for (const auto& [id, unit] : scene->getEntryMap()) {
        if (BaseUnit* view = getBaseUnitByID(id)) {
            view->setArrowVisible(true);
        }
    }
}

void BattleScene::arrowDisAppear() {
    GameScene* scene = rulesBattle();
    if (scene == nullptr) {
        return;
    }
    for (const auto& [id, unit] : scene->getEntryMap()) {
        if (BaseUnit* view = getBaseUnitByID(id)) {
            view->setArrowVisible(false);
        }
    }
}

// Shows up to two popups one after the other under a single hold. If the first runs 2 s and the
// second 1.5 s, the second becomes visible at 2 s and the queue goes on at 3.5 s. A popup that is
// not shown counts as 0.
void BattleScene::showRelation() {
    float first = 0.0f;
    float second = 0.0f;
    std::vector<uint32_t> heroes;
    uint32_t count = 0;
    AnimateActionManager* animations = AnimateActionManager::instance();
    // Tested before instance() is called, so a battle without relation data goes through with no
    // popup.
    const bool bonds = RelationData::exists();
    if (bonds && RelationData::instance()->getFightRelationInfo(true, heroes, count) && count > 0) {
        if (auto* popup = animations->createAniNode<RelationAnimate>("UI_fetter")) {
            popup->updateRelation(heroes, count);
            popup->setPosition(kFieldCentre);
            addEffectToScene(popup, kTopEffectLayer);
            first = popup->getDefaultRunTime();
        }
    }
    // The list and the count are reused for the second query, so the first side's heroes must not
    // be carried over.
    heroes.clear();
    count = 0;
    if (bonds && RelationData::instance()->getFightRelationInfo(false, heroes, count) && count > 0) {
        if (auto* popup = animations->createAniNode<RelationAnimate>("UI_fetterememy")) {
            popup->runAutoAnimate(first);
            popup->updateRelation(heroes, count);
            popup->setPosition(kFieldCentre);
            // The popup joins the scene now but stays hidden until the first one has run its time;
            // otherwise both would lie on the same spot.
            popup->setVisible(false);
            popup->runAction(
                engine::Sequence::create({engine::DelayTime::create(first), engine::Show::create()}));
            addEffectToScene(popup, kTopEffectLayer);
            second = popup->getDefaultRunTime();
        }
    }
    holdSceneEvent(first + second);
}

void BattleScene::areaLuaCall() {
    GameScene* scene = rulesBattle();
    if (scene == nullptr) {
        engine::EngineLog::log("getGameScene error areaLuaCall");
        return;
    }
    engine::BoxedValue* name = engine::BoxedValue::create("playerBegin");
    // These two values live on the stack, so the pointers passed below are good only until
    // executeLuaScript returns.
    engine::BoxedValue area(static_cast<int>(scene->getAreaId()));
    engine::BoxedValue round(static_cast<int>(scene->getRoundCount()));
    LuaHandleMsg::executeLuaScript(kLuaRound, LuaHandleMsg::Values{name, &area, &round});
    if (BattleSceneLayer* hud = getUiLayer()) {
        hud->notifyUpdateBattleLayer(true);
    }
    // Caches the skills of the first valid boss before the fight goes on. The loop ends there, so
    // further bosses are not looked at, even if the first has a base id of 0.
    for (const auto& [id, unit] : scene->getEntryMap()) {
        if (!unit->isInvalid() && unit->getType() == kEnemySide && isBossRow(unit->getBaseId())) {
            if (unit->getBaseId() != 0) {
                cacheBossSkill(unit->getBaseId());
            }
            break;
        }
    }
}

void BattleScene::cacheBossSkill(uint32_t baseUnitId) {
    for (const uint32_t id : bossSkillsOf(baseUnitId)) {
        BattleControl::instance()->cacheSkill(id);
    }
}

std::vector<uint32_t> BattleScene::bossSkillsOf(uint32_t baseUnitId) {
    return tbx::jsonIds(tbx::unitdata(baseUnitId).bossskill());
}

// Last in the sequences that use it: it opens the player's round at once, so units and blocks must
// already be in place. In manual mode it does nothing.
void BattleScene::startAutoFight() {
    GameScene* scene = rulesBattle();
    if (scene != nullptr && scene->getPlayerAutoMode() != 0) {
        scene->playerRoundStart();
    }
}

void BattleScene::treaStartTimeAni() {
    AnimateNode* clock = AnimateActionManager::instance()->createAnimateNode("UI_chibox_time");
    if (clock == nullptr) {
        return;
    }
    clock->runAutoAnimate(0.0f);
    clock->setPosition(kFieldCentre);
    // Only a clock that was added to the layer holds the queue; without the layer,
    // treaTimeUpdateStart follows immediately.
    if (engine::Node* layer = getOrderLayer(kTopEffectLayer)) {
        layer->addChild(clock, kEffectZ);
        holdSceneEvent(clock->getDefaultRunTime());
    }
}

void BattleScene::treaTimeUpdateStart() {
    if (BattleSceneLayer* hud = getUiLayer()) {
        hud->startTreaTime();
    }
}

void BattleScene::showAreaChange() {
    GameScene* scene = rulesBattle();
    engine::Node* layer = getOrderLayer(kTopEffectLayer);
    if (scene == nullptr || layer == nullptr) {
        return;
    }
    auto* label = AnimateActionManager::instance()->createAniNode<LabelAnimateNode>("areago");
    if (label == nullptr) {
        return;
    }
    const std::vector<uint32_t>& areas = scene->areaList();
    const auto it = std::find(areas.begin(), areas.end(), scene->getAreaId());
    const uint32_t total = scene->getAreaNum();
    // The label shows the place in the area list, not the id: with areas 11, 12, 13 and id 12 it
    // reads 2/3. An id that is not in the list reads as the last area, 3/3.
    const uint32_t n = it == areas.end() ? total : static_cast<uint32_t>(it - areas.begin()) + 1;
    const std::string text = std::to_string(n) + "/" + std::to_string(total);
    label->setBMFontString(text.c_str(), 0);
    label->runAutoAnimate(0.0f);
    label->setPosition(kFieldCentre);
    layer->addChild(label, kEffectZ);
}

// Takes no lock, so the jump or the slide starts while the warning is still playing.
void BattleScene::enterBossAreaWarning() {
    if (AnimateNode* warning = AnimateActionManager::instance()->createAnimateNode("warning")) {
        warning->setPosition(kFieldCentre);
        addEffectToScene(warning, kTopEffectLayer);
    }
}

void BattleScene::reliveFinish() {
    if (BattleSceneLayer* hud = getUiLayer()) {
        hud->setAutoFight(false, false);
        hud->updateSkill(true);
    }
}

// --- scrolling to the next area ------------------------------------------------------------------

namespace {

// The scroll's start: the second background copies run, the back floor shows.
void startScroll(BattleScene& scene) {
    BattleControl::instance()->LockActionQueue(kSceneEventLock);
    for (const BackgroundLeg& leg : kBackgroundLegs) {
        engine::Node* layer = scene.getOrderLayer(leg.layer);
        engine::Node* holder =
            layer != nullptr ? layer->getChildByTag(BattleScene::kBackgroundHolderTag) : nullptr;
        auto* copy =
            holder != nullptr
                ? dynamic_cast<AnimateNode*>(holder->getChildByTag(BattleScene::kSecondBackgroundTag))
                : nullptr;
        if (copy != nullptr) {
            copy->setVisible(true);
            copy->runAutoAnimate(0.0f);
        }
    }
    if (engine::Sprite* back = scene.getBackFloor()) {
        back->setVisible(true);
    }
}

// Null if either the layer or its holder is missing; callers then leave that background out of the
// scroll.
engine::Node* holderOf(const BattleScene& scene, int layerTag) {
    engine::Node* layer = scene.getOrderLayer(layerTag);
    return layer != nullptr ? layer->getChildByTag(BattleScene::kBackgroundHolderTag) : nullptr;
}

}  // namespace

// Builds one leg and books it in _backgroundX at once, before it plays, so two calls in a row give
// two joined legs. The actions must then be run in the order they were built. The fraction must be
// above 0, since the wrap divides by the distance, and at most 1, so that the stored x stays below
// 640.
engine::FiniteTimeAction* BattleScene::getScrollAction(int layerTag, float fraction, float duration) {
    engine::Node* holder = holderOf(*this, layerTag);
    const float y = holder != nullptr ? holder->getPosition().y : 0.0f;
    float& x = _backgroundX[layerTag];
    const float distance = fraction * kBackgroundWidth;
    const float next = x + distance;
    const float overshoot = next - kBackgroundWidth;
    // Reaching 640 exactly counts as a wrap: 560 + 80 gives an overshoot of 0, so x becomes 0 and
    // not 640. scrollSceneFin relies on this when it compares the holder's x with 0.
    if (overshoot < 0.0f) {
        x = next;
        return engine::MoveBy::create(duration, engine::Vec2(distance, 0.0f));
    }
    // From x = 600 with a distance of 80 the overshoot is 40: half the time goes to reaching 640,
    // the holder is put back to 0, and the other half moves it on to 40. The speed stays even
    // across the jump.
    x = overshoot;
    // The second copy lies 640 to the left: the jump back is not seen.
    return engine::Sequence::create(
        {engine::MoveTo::create(duration * (1.0f - overshoot / distance), engine::Vec2(kBackgroundWidth, y)),
         engine::CallFunc::create([this, layerTag] {
             if (engine::Node* h = holderOf(*this, layerTag)) {
                 h->setPosition(engine::Vec2(0.0f, h->getPosition().y));
             }
         }),
         engine::MoveBy::create(duration * overshoot / distance, engine::Vec2(overshoot, 0.0f))});
}

void BattleScene::heroJumpToNextArea() {
    startScroll(*this);
    // On a 640-pixel view a step is 80 pixels, and 8 of them bring the back floor from -640 to 0
    // while the front one leaves on the right.
    const float step = visibleWidth() / 8.0f;
    engine::Sprite* front = getFrontFloor();
    engine::Sprite* back = getBackFloor();
    if (front != nullptr) {
        // The same legs and rests as the runner's list below, so the two floors stay edge to edge.
        // A change to one list has to be made in the other.
        std::vector<engine::FiniteTimeAction*> legs;
        for (int i = 0; i < kJumps; ++i) {
            legs.push_back(engine::MoveBy::create(kJumpFirstLeg, engine::Vec2(step, 0.0f)));
            legs.push_back(engine::MoveBy::create(kJumpSecondLeg, engine::Vec2(step, 0.0f)));
            legs.push_back(engine::DelayTime::create(kJumpRest));
        }
        front->runAction(engine::Sequence::create(legs));
    }
    std::vector<engine::FiniteTimeAction*> legs;
    for (int i = 0; i < kJumps; ++i) {
        // Fires at the start of a jump, so that the heroes and backgrounds move together with the
        // floor's two legs.
        legs.push_back(engine::CallFunc::create([this] { heroJump(); }));
        legs.push_back(engine::MoveBy::create(kJumpFirstLeg, engine::Vec2(step, 0.0f)));
        legs.push_back(engine::MoveBy::create(kJumpSecondLeg, engine::Vec2(step, 0.0f)));
        legs.push_back(engine::DelayTime::create(kJumpRest));
    }
    legs.push_back(engine::CallFunc::create([this] { scrollSceneFin(); }));
    // The steps run on the scene when there is no back floor, so the lock
    // still comes back.
    engine::Node* runner = back != nullptr ? static_cast<engine::Node*>(back) : this;
    if (back == nullptr) {
        for (engine::FiniteTimeAction*& leg : legs) {
            // Without a back floor a move would shift the whole scene. Delays of the same length
            // keep the timing of heroJump and scrollSceneFin.
            if (dynamic_cast<engine::MoveBy*>(leg) != nullptr) {
                leg = engine::DelayTime::create(leg->getDuration());
            }
        }
    }
    runner->runAction(engine::Sequence::create(legs));
    // The back floor becomes the front one; scrollSceneFin puts them in place.
    setFloors(back, front);
}

void BattleScene::heroJump() {
    engine::EngineLog::log("hero Jump");
    if (engine::Node* units = getOrderLayer(kUnitLayer)) {
        for (engine::Node* child : units->getChildren()) {
            auto* view = dynamic_cast<BaseUnit*>(child);
            if (view != nullptr && view->getUnitType() == BaseUnit::kPlayerKind) {
                view->moveArea();
            }
        }
    }
    for (const BackgroundLeg& leg : kBackgroundLegs) {
        if (engine::Node* holder = holderOf(*this, leg.layer)) {
            // The first call must come first: it moves the stored x on, and the second leg starts
            // from there. Together they last 0.33 s, so the 0.1 s rest lets them finish before the
            // next jump.
            engine::FiniteTimeAction* first = getScrollAction(leg.layer, leg.jumpShare, kJumpFirstLeg);
            engine::FiniteTimeAction* second = getScrollAction(leg.layer, leg.jumpShare, kJumpSecondLeg);
            holder->runAction(engine::Sequence::create({first, second}));
        }
    }
}

// Shared end of both scrolls. After a jump the front floor is the one that has just arrived; after
// the elite slide the floors were not swapped and simply go back to their places.
void BattleScene::scrollSceneFin() {
    const float width = visibleWidth();
    if (engine::Sprite* front = getFrontFloor()) {
        front->setPosition(engine::Vec2(0.0f, 0.0f));
    }
    if (engine::Sprite* back = getBackFloor()) {
        back->setPosition(engine::Vec2(-width, 0.0f));
        back->setVisible(false);
    }
    BattleControl::instance()->unLockActionQueue(kSceneEventLock);
    for (const BackgroundLeg& leg : kBackgroundLegs) {
        engine::Node* holder = holderOf(*this, leg.layer);
        // At any x but 0 the second copy is still partly in view and must keep running. After one
        // normal change from 0 the near layer has gone 640 and is back at 0, so its copy stops,
        // while the middle one stands at 320 and goes on.
        if (holder == nullptr || holder->getPosition().x != 0.0f) {
            continue;
        }
        if (engine::Node* copy = holder->getChildByTag(kSecondBackgroundTag)) {
            copy->setVisible(false);
            copy->stopAllActions();
        }
    }
}

// Slides the whole floor layer instead of swapping floors. The layer travels one width, is set
// back to 0 and travels it again, 2.4 s in all.
void BattleScene::heroMoveToEliteArea() {
    startScroll(*this);
    const float width = visibleWidth();
    engine::Node* floor = getOrderLayer(kFloorLayer);
    engine::Node* units = getOrderLayer(kUnitLayer);
    engine::Node* runner = floor != nullptr ? floor : this;
    runner->runAction(engine::Sequence::create(
        {engine::MoveBy::create(kEliteLeg, engine::Vec2(floor != nullptr ? width : 0.0f, 0.0f)),
         engine::Place::create(engine::Vec2(0.0f, 0.0f)),
         engine::MoveBy::create(kEliteLeg, engine::Vec2(floor != nullptr ? width : 0.0f, 0.0f)),
         engine::CallFunc::create([this] { scrollEliteAreaFin(); })}));
    if (units != nullptr) {
        // The units leave during the first leg only and wait one width to the right until
        // scrollEliteAreaFin.
        units->runAction(engine::EaseInOut::create(
            engine::MoveBy::create(kEliteLeg, engine::Vec2(width, 0.0f)), kEliteEaseRate));
    }
    for (const BackgroundLeg& leg : kBackgroundLegs) {
        if (engine::Node* holder = holderOf(*this, leg.layer)) {
            engine::FiniteTimeAction* first = getScrollAction(leg.layer, leg.eliteShare, kEliteLeg);
            engine::FiniteTimeAction* second = getScrollAction(leg.layer, leg.eliteShare, kEliteLeg);
            holder->runAction(engine::Sequence::create({first, second}));
        }
    }
}

// Moves the layer's shift into the heroes, so setting the layer back does not make them jump into
// view. At width 640 a hero at 160 in a layer at 640 is seen at 800; afterwards the hero is at 800
// and the layer at 0.
void BattleScene::scrollEliteAreaFin() {
    const float width = visibleWidth();
    if (engine::Node* units = getOrderLayer(kUnitLayer)) {
        for (engine::Node* child : units->getChildren()) {
            auto* view = dynamic_cast<BaseUnit*>(child);
            if (view != nullptr && view->getUnitType() == BaseUnit::kPlayerKind) {
                view->setPosition(engine::Vec2(view->getPosition().x + width, view->getPosition().y));
            }
        }
        units->setPosition(engine::Vec2(0.0f, 0.0f));
    }
    if (engine::Node* floor = getOrderLayer(kFloorLayer)) {
        floor->setPosition(engine::Vec2(0.0f, 0.0f));
    }
    // Called last because it releases the queue, and heroEnterScene, which comes next, needs the
    // unit layer back at 0.
    scrollSceneFin();
}
