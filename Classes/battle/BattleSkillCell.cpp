/*
 * Ties one skill button to the rules' unit in _unitId and the skill in _skillId. A new rage value
 * enters through setPower, which starts the bar's run; when the run ends, powerCallBack adds the
 * full effects, has the skill cached and refreshes the missing rage. resetPower and clearCell
 * write the bar directly and stop a running fill. A finished touch switches _selected, which pairs
 * the opened information, area and move target with their closing in hidenSkillInfo. For a
 * disabled cell the touch instead hangs the cell inside a shaking node until
 * completedAnimationSequenceNamed puts it back.
 */
#include "BattleSkillCell.h"

#include <algorithm>
#include <vector>

#include "AnimateActionManager.h"
#include "BattleAnimateKinds.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "BattleSceneLayer.h"
#include "DataPool.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/Sequence.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "rules/GameScene.h"
#include "rules/SceneUnit.h"
#include "skillbody.pb.h"
#include "skilleffect.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

constexpr const char* kBarFrame = "skill_shiqitiao.png";
constexpr uint32_t kAimedCenter = 2;
// The shader effect of a grayed picture, and of a plain one.
constexpr int kGrayLevel = 4;
constexpr int kPlainLevel = 0;

// Null without a battle control as well as without a rules scene, so callers need a single test.
// view() and hud() work the same way.
GameScene* rules() {
    return BattleControl::exists() ? BattleControl::instance()->getGameScene() : nullptr;
}

BattleScene* view() {
    return BattleControl::exists() ? BattleControl::instance()->getBattleScene() : nullptr;
}

BattleSceneLayer* hud() {
    BattleScene* scene = view();
    return scene != nullptr ? scene->getUiLayer() : nullptr;
}

void showLevel(engine::Node* node, int level) {
    if (node != nullptr) {
        node->setShaderEffect(level);
    }
}

}  // namespace

// The strings are the variable names that onAssignCCBMemberVariable looks up. A field whose name
// is not matched stays null, which is why the methods test these fields before use.
BattleSkillCell::BattleSkillCell()
    : _members{"BattleSkillCell.cpp",
               {
                   ZOV_MEMBER("_gold_boarder_", _goldBorder),
                   ZOV_MEMBER("_hero_image_sprite", _heroImage),
                   ZOV_MEMBER("_leader_icon_sprite", _leaderIcon),
                   ZOV_MEMBER("effectNode", _effectNode),
                   ZOV_MEMBER("_skill_circle_", _skillCircle),
                   ZOV_MEMBER("_skill_bar_", _skillBar),
                   ZOV_MEMBER("powerNumLabel", _powerNum),
                   ZOV_MEMBER("castTipLabel", _castTip),
               }} {}

// The cell holds its own reference to the effects and the bar besides the parent's, so each is
// taken off its parent and then released. The bar's action also carries a bare pointer to this
// cell.
BattleSkillCell::~BattleSkillCell() {
    removeFullEffects();
    if (_bar != nullptr) {
        _bar->removeFromParent();
        ui::releaseRetained(_bar);
    }
}

bool BattleSkillCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

uint32_t BattleSkillCell::angerCost() const {
    return tbx::skillbody(_skillId).angercost();
}

void BattleSkillCell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    GameScene* scene = rules();
    // onEnter can run again, as when the dead shake moves the cell between parents; a bar that
    // exists is kept.
    if (scene == nullptr || _bar != nullptr || _skillBar == nullptr) {
        return;
    }
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(kBarFrame);
    if (frame == nullptr) {
        ui::showFrame(nullptr, kBarFrame);  // toasts the missing name
        return;
    }
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrame(frame));
    if (bar == nullptr) {
        return;
    }
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Only the width changes, and the midpoint's x of 0 pins the left edge, so the bar grows from
    // left to right.
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    bar->setMidpoint(engine::Vec2(0.0f, 1.0f));
    bar->setPercentage(0.0f);
    bar->setPosition(_skillBar->getPosition());
    // The layout's picture only gives the position; the progress bar takes its place.
    _skillBar->setVisible(false);
    ui::setRetained(_bar, bar);
    addChild(_bar);
    if (SceneUnit* unit = scene->findEntryBaseById(_unitId)) {
        // Negative energy is raised to 0 first: cast directly, -1 would become a huge unsigned
        // value and fill the bar.
        setPower(static_cast<uint32_t>(std::max(unit->getEnergyPoint(), 0)), false);
    }
}

void BattleSkillCell::updateCell(int skillId, int unitId) {
    // Both ids have to be stored first, because the overload below and updatePowerTip look up the
    // skill and the unit by them.
    _skillId = static_cast<uint32_t>(skillId);
    _unitId = static_cast<uint32_t>(unitId);
    updateCell();
    updatePowerTip();
}

void BattleSkillCell::updateCell() {
    GameScene* scene = rules();
    if (scene == nullptr) {
        return;
    }
    CSkillManager& skills = scene->getSkillManager(_isEnemy ? kSceneUnitNpc : kSceneUnitPlayer);
    // A skill that this side's manager does not hold for the unit leaves the cell's look as it
    // was.
    if (skills.findSkillElement(SkillKey{_skillId, _unitId}) == nullptr) {
        return;
    }
    SceneUnit* unit = scene->findEntryBaseById(_unitId);
    // The unit is gone from the rules: the cell goes gray and its rage drops to 0.
    if (unit == nullptr) {
        setGray(true);
        setPower(0, false);
        return;
    }
    setGray(false);
    const pb::unitdata_data& row = tbx::unitdata(unit->getBaseId());
    const pb::unitquality_quality& quality = tbx::unitquality(row.quality());
    if (_leaderIcon != nullptr) {
        _leaderIcon->setVisible(false);
    }
    if (_heroImage != nullptr) {
        ui::showFrame(_heroImage, row.artres() + "_SC.png");
    }
    if (_goldBorder != nullptr) {
        ui::showFrame(_goldBorder, quality.skillframe());
    }
}

// Also sets _enabled, which decides whether a tap opens the information or shakes the button.
// _power is not touched here, so updateCell sets it to 0 itself for a missing unit.
void BattleSkillCell::setGray(bool gray) {
    _enabled = !gray;
    // The casts give the list one element type, since sprites and plain nodes are mixed.
    for (engine::Node* node :
         {static_cast<engine::Node*>(_leaderIcon), static_cast<engine::Node*>(_heroImage),
          static_cast<engine::Node*>(_goldBorder), static_cast<engine::Node*>(_skillCircle)}) {
        showLevel(node, gray ? kGrayLevel : kPlainLevel);
    }
    if (!gray) {
        return;
    }
    showLevel(_skillBar, kGrayLevel);
    if (_bar != nullptr) {
        // A fill still running would overwrite the 0 and then call powerCallBack.
        _bar->stopAllActions();
        _bar->setPercentage(0.0f);
    }
    removeFullEffects();
}

// The value is stored at once while the bar follows; effects and the missing-rage label wait for
// powerCallBack at the end of the run. Without a bar the value is kept but no callback is
// scheduled.
void BattleSkillCell::setPower(uint32_t power, bool jump) {
    const uint32_t cost = angerCost();
    if (power >= cost && power != _power) {
        ZovGuiManager::registry()->getServices()->playEffect(kReadySound);
    }
    _power = std::min(power, cost);
    if (_bar == nullptr) {
        return;
    }
    // With cost 80, a power of 20 gives 25 percent, and 100 is capped to 80 and gives 100 percent.
    // A cost of 0 counts as full and avoids dividing by zero.
    const float target = cost == 0 ? 100.0f : static_cast<float>(_power) / static_cast<float>(cost) * 100.0f;
    if (_power < cost) {
        removeFullEffects();
    }
    const float from = jump ? target : _bar->getPercentage();
    // Stopping the old run also drops its pending callback, so two fills never compete for the
    // bar.
    _bar->stopAllActions();
    _bar->runAction(engine::Sequence::create({engine::ProgressFromTo::create(kBarSeconds, from, target),
                                              engine::CallFunc::create([this] { powerCallBack(); })}));
}

// Unlike setPower it schedules no powerCallBack, so it can remove the full effects but does not
// add them.
void BattleSkillCell::resetPower(uint32_t power) {
    _power = power;
    const uint32_t cost = angerCost();
    if (_bar != nullptr) {
        _bar->stopAllActions();
        _bar->setPercentage(cost == 0 ? 100.0f
                                      : static_cast<float>(power) / static_cast<float>(cost) * 100.0f);
    }
    if (power < cost) {
        removeFullEffects();
    }
    updateCell();
    updatePowerTip();
}

void BattleSkillCell::clearCell() {
    _power = 0;
    // Lets the next full bar ask for the skill to be cached again.
    _skillCached = false;
    if (_bar != nullptr) {
        _bar->stopAllActions();
        _bar->setPercentage(0.0f);
    }
    removeFullEffects();
}

// A skill that costs 0 is ready even with no rage.
bool BattleSkillCell::canReleaseSkill() const {
    return _power >= angerCost();
}

void BattleSkillCell::removeFullEffects() {
    for (AnimateNode** effect : {&_fullEffect, &_fullEffectB}) {
        if (*effect != nullptr) {
            (*effect)->removeFromParent();
            ui::releaseRetained(*effect);
        }
    }
}

void BattleSkillCell::powerCallBack() {
    if (canReleaseSkill()) {
        AnimateActionManager* animations = AnimateActionManager::instance();
        // The null tests keep a second effect from being stacked when the callback runs again
        // while the rage is still full.
        if (_fullEffect == nullptr) {
            if (AnimateNode* effect = animations->createAnimateNode("E_ragefull")) {
                effect->setPosition(engine::Vec2(kEffectX, kEffectY));
                ui::setRetained(_fullEffect, effect);
                addChild(effect);
            }
        }
        if (_fullEffectB == nullptr && _effectNode != nullptr) {
            if (AnimateNode* effect = animations->createAnimateNode("E_ragefullB")) {
                effect->setPosition(engine::Vec2(kEffectBX, kEffectBY));
                ui::setRetained(_fullEffectB, effect);
                _effectNode->addChild(effect);
            }
        }
        if (!_skillCached && BattleControl::exists()) {
            BattleControl::instance()->cacheSkill(_skillId);
            _skillCached = true;
        }
    }
    updatePowerTip();
}

void BattleSkillCell::updatePowerTip() {
    GameScene* scene = rules();
    if (scene == nullptr) {
        return;
    }
    const uint32_t cost = angerCost();
    if (_powerNum != nullptr) {
        // The subtraction is unsigned, so it is made only while rage is missing: cost 80 with
        // power 30 shows 50. At full rage, or without the unit, the label is hidden.
        _powerNum->setString(std::to_string(cost > _power ? cost - _power : 0));
        _powerNum->setVisible(_power < cost && scene->findEntryBaseById(_unitId) != nullptr);
    }
    if (_castTip != nullptr) {
        _castTip->setVisible(false);
    }
}

// --- touches -----------------------------------------------------------------------------------

bool BattleSkillCell::ccTouchBegan(engine::Touch* /*touch*/) {
    // The side is tested here and not again in ccTouchEnded.
    GameScene* scene = rules();
    return scene != nullptr && scene->findEntryBaseById(_unitId) != nullptr && !_isEnemy;
}

void BattleSkillCell::ccTouchEnded(engine::Touch* /*touch*/) {
    BattleScene* scene = view();
    GameScene* battle = rules();
    BattleSceneLayer* layer = hud();
    // The null tests come first: a scene from view() proves that the control exists before
    // instance() is asked.
    if (scene == nullptr || battle == nullptr || layer == nullptr ||
        BattleControl::instance()->getGameOver() || layer->getEventLock() ||
        BattleControl::instance()->checkTouchEventLock() || battle->getPlayerAutoMode() != 0) {
        return;
    }
    if (_selected) {
        // The closing has locks of its own to respect; if it refuses, _selected stays true and the
        // next tap tries again.
        hidenSkillInfo();
        return;
    }
    if (!_enabled) {
        playDeadShake();
        return;
    }
    _selected = true;
    layer->showSkillInfo(_slotIndex);
    const pb::skilleffect_effect& area = tbx::skilleffect(tbx::skillbody(_skillId).warningareaid());
    // For this kind of area the unit's own tile is passed as the point; other kinds, or a unit
    // without a view, pass (0, 0).
    const bool aimed = area.center() == kAimedCenter;
    engine::Vec2 point(0.0f, 0.0f);
    if (aimed) {
        if (BaseUnit* unitView = BattleControl::instance()->getBaseUnitByID(_unitId)) {
            point = BattleControl::instance()->unitPosToTile(unitView->getPosition());
        }
    }
    scene->showSkillArea(_skillId, _unitId, point, true, false);
    if (SceneUnit* unit = battle->findEntryBaseById(_unitId)) {
        DataPool* pool = DataPool::instance();
        // A unit may cover several tiles; they are reduced to one position and then to the single
        // tile passed for both tile arguments.
        std::vector<TilePoint> tiles;
        for (const CPoint& p : unit->getPosList()) {
            tiles.push_back(TilePoint{p.x, p.y});
        }
        const engine::Vec2 tile = pool->tileAtPosition(pool->positionAt(tiles));
        scene->showMoveTarget(tile, tile, true);
    }
    // With full rage, a skill aimed at the unit's own tile goes on to the skill button's callback
    // in the same tap; other skills stop at the preview.
    if (canReleaseSkill() && aimed) {
        layer->runSkillBtnCallBack();
    }
}

void BattleSkillCell::playDeadShake() {
    engine::AnimationManager* manager = nullptr;
    AnimateNode* created = AnimateActionManager::instance()->createAniNode(
        "skilldead", BattleAnimateNode::msClassTypeName, &manager);
    auto* shake = dynamic_cast<BattleAnimateNode*>(created);
    if (shake == nullptr) {
        return;
    }
    shake->setAniDelegate(this);
    engine::Node* parent = getParent();
    if (parent == nullptr) {
        return;
    }
    // Leaving the parent may drop the last other reference, so the cell holds itself during the
    // move. The shake takes over the cell's position before that is set to zero, and removing
    // without cleanup keeps the bar's actions.
    retain();
    shake->setPosition(getPosition());
    parent->addChild(shake);
    removeFromParentAndCleanup(false);
    setPosition(engine::Vec2(0.0f, 0.0f));
    shake->setDefaultNode(this);
    release();
}

void BattleSkillCell::completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool /*isList*/,
                                                      bool /*isLoop*/) {
    if (node == nullptr || name == nullptr || std::string(name) != "skilldead") {
        return;
    }
    retain();
    // The shake node has kept the button's place, so the position is read back from it.
    setPosition(node->getPosition());
    node->setAniDelegate(nullptr);
    // The cell returns to the parent that holds the shake node; if that node has already left its
    // parent, the cell is just removed.
    if (engine::Node* parent = node->getParent()) {
        removeFromParentAndCleanup(false);
        parent->addChild(this);
    } else {
        removeFromParent();
    }
    node->setDefaultNode(nullptr);
    release();
}

void BattleSkillCell::hidenSkillInfo() {
    BattleScene* scene = view();
    GameScene* battle = rules();
    BattleSceneLayer* layer = hud();
    // A missing rules scene does not block the closing, but a locked action queue or the player's
    // auto mode does.
    if (scene == nullptr || !_selected || layer == nullptr || layer->getEventLock() ||
        BattleControl::instance()->checkActionQueueLock() ||
        (battle != nullptr && battle->getPlayerAutoMode() != 0)) {
        return;
    }
    _selected = false;
    layer->hidenSkillInfo();
    scene->hidenSkillArea();
    scene->hidenMoveTarget();
}
