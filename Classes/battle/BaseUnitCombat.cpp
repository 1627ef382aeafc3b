// A unit view's combat numbers and its death: the attack number of an
// attacker jumping in, the combination ratios, the damage numbers bursting
// out of a target, skill damage and healing, the combo counter with its
// effects and shake, and the two deaths: a fade, or a copy of the body
// knocked flying off three walls of the field in bullet time.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ActionRecords.h"
#include "AnimateActionManager.h"
#include "AnimateNodeKinds.h"
#include "BaseUnit.h"
#include "BattleAnimateKinds.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "BattleViewServices.h"
#include "GameActions.h"
#include "GamePlayerBloodBar.h"
#include "LuaHandleMsg.h"
#include "SkillElement.h"
#include "TableCatalogue.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "battlecombo.pb.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "rules/GameScene.h"
#include "rules/SceneUnit.h"
#include "unitdata.pb.h"

namespace {

// Builds and runs the nodes and engine actions that show a unit's fights, mostly in the battle
// scene's effect layers and not under the unit itself. Ratio and attack numbers are filed there
// under the unit's id as tag, so later calls find, restart or remove the same node, while other
// numbers and effects are made afresh and handed to the scene. Each death takes an
// ACTION_TYPE_DEAD lock on the action queue: the fade and the flight give it back through
// deathAniFin, a boss through a timed unlock. The flight plans its wall hits up front in hitFly
// and stores them in _bouncePoints, which rotateSmoke uses up one by one as the body reaches them.
// Without a battle scene the entry points return before they change anything.
const char* const kRedFont = "images/num_blood.fnt";
const char* const kBlueFont = "images/num_bloodblue.fnt";

constexpr float kAttackNumberScale = 0.7f;
constexpr float kAttackNumberRise = 50.0f;
constexpr float kAttackRatioRise = 100.0f;
constexpr float kCountSeconds = 0.2f;
constexpr float kMaxRatioScale = 1.7f;
constexpr float kRatioSinkDelay = 0.15f;
constexpr float kRatioSinkSeconds = 0.3f;
constexpr float kRatioSink = 50.0f;
// Equals kRatioSinkDelay plus kRatioSinkSeconds (0.15 + 0.3), so hideAttackRatio removes the node
// just as its label has faded. Change the three together, or the number is cut off or lingers.
constexpr float kRatioGone = 0.45f;
constexpr int kRatioZ = 999;
constexpr float kCriticalScale = 1.2f;
constexpr float kNormalScale = 0.8f;
constexpr float kStrikeSpread = 80.0f;
constexpr float kSkillSpread = 50.0f;
constexpr float kEdgeShift = 40.0f;
constexpr float kComboShift = 50.0f;
constexpr float kComboCountSeconds = 0.3f;
constexpr float kComboEffectScale = 0.8f;
constexpr float kFadeDeathSeconds = 0.5f;
constexpr float kFlightSpeed = 2500.0f;  // points a second
constexpr float kSpinSeconds = 0.1f;
constexpr float kSpinDegrees = 270.0f;
constexpr float kBulletTimeSeconds = 0.02f;
constexpr int kWallHits = 3;
constexpr float kBossRetrievedSeconds = 2.0f;
constexpr int kLuaUnitDead = 2;

BattleScene* battleScene() {
    return BattleControl::exists() ? BattleControl::instance()->getBattleScene() : nullptr;
}

void playEffect(int soundId) {
    ZovGuiManager::registry()->getServices()->playEffect(soundId);
}

AnimateActionManager* animations() {
    return AnimateActionManager::instance();
}

// A fresh uniform number in [0, 1) of the view's own generator.
float chance() {
    // Shifting a 32-bit draw right by 8 leaves 24 bits, which a float holds exactly; the largest
    // result is 16777215/16777216, so rounding can't bring it up to 1.
    return static_cast<float>(BattleControl::instance()->viewRandom()() >> 8) * (1.0f / 16777216.0f);
}

// A uniform offset in (-a, a).
float spread(float a) {
    return a * (2.0f * chance() - 1.0f);
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647, where a plain cast to int would
// turn negative.
int clampedInt(uint64_t value) {
    return value > 0x7fffffffu ? 0x7fffffff : static_cast<int>(value);
}

// Holds a view for as long as a callback of another node's action may still
// call it; the hold goes with the action.
std::shared_ptr<BaseUnit> hold(BaseUnit* unit) {
    // The retain is paired with the release in the deleter, which runs once, when the last copy of
    // the shared pointer goes. Lambdas that capture it by value therefore share one hold.
    unit->retain();
    return std::shared_ptr<BaseUnit>(unit, [](BaseUnit* held) { held->release(); });
}

// The visible size in the field's own units, which the flight is computed in: a visible width of
// 1280 at a tile scale of 0.8 gives 1600. A scale of zero or less falls back to the plain visible
// size, which avoids the division.
engine::Size field() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float scale = BattleControl::instance()->getTileScale();
    return scale > 0.0f ? engine::Size(visible.width / scale, visible.height / scale) : visible;
}

}  // namespace

// --- numbers ------------------------------------------------------------------------------

void BaseUnit::showAttack(uint32_t /*attack*/) {
    BattleScene* scene = battleScene();
    GameScene* battle = BattleControl::instance()->getGameScene();
    if (scene == nullptr || battle == nullptr) {
        return;
    }
    // The number is the rules' unit's attack now, not the record's.
    SceneUnit* unit = battle->findEntryBaseByIdAll(static_cast<uint32_t>(_unitId));
    // The rules may no longer know this id, or there may be no battle; then no number is shown.
    // The record's attack argument is ignored on purpose, so callers can't steer the text with it.
    if (unit == nullptr) {
        return;
    }
    auto* number = animations()->createBattleAnimateNode("num_hurtone");
    if (number == nullptr) {
        return;
    }
    number->setScale(kAttackNumberScale);
    number->setPosition(getPosition() + engine::Vec2(0.0f, kAttackNumberRise));
    number->setFntFile(_unitType == kPlayerKind ? kBlueFont : kRedFont);
    number->setBMFontString(std::to_string(unit->getAttack() / 1000).c_str());
    scene->addEffectToScene(number, BattleScene::kUnitEffectLayer);
}

void BaseUnit::showRatio(float ratio) {
    BattleScene* scene = battleScene();
    engine::Node* layer = scene != nullptr ? scene->getOrderLayer(BattleScene::kUnitEffectLayer) : nullptr;
    if (layer == nullptr) {
        return;
    }
    // The tag is the unit's id, the same key showAttackRatio uses in this layer. A repeated call
    // finds the node of the first one, so a rising ratio rewrites one number and doesn't stack
    // several.
    auto* node = dynamic_cast<BattleAnimateNode*>(layer->getChildByTag(_unitId));
    if (node == nullptr) {
        node = animations()->createBattleAnimateNode("num_multiple");
        if (node == nullptr) {
            return;
        }
        node->setPosition(getPosition());
        layer->addChild(node, kRatioZ, _unitId);
    }
    node->runAutoAnimate(0.0f);
    char text[64];
    std::snprintf(text, sizeof text, "x%.2f", static_cast<double>(ratio));
    node->setBMFontString(text);
    // Auto removal is off, so hideRatio has to take the node away when the combination is over.
    node->setAnimateAutoRemove(false);
}

void BaseUnit::hideRatio() {
    BattleScene* scene = battleScene();
    engine::Node* layer = scene != nullptr ? scene->getOrderLayer(BattleScene::kUnitEffectLayer) : nullptr;
    if (auto* node =
            layer != nullptr ? dynamic_cast<BattleAnimateNode*>(layer->getChildByTag(_unitId)) : nullptr) {
        node->removeFromParent();
    }
}

void BaseUnit::showAttackRatio(uint32_t from, uint32_t to, float ratio) {
    BattleScene* scene = battleScene();
    engine::Node* layer = scene != nullptr ? scene->getOrderLayer(BattleScene::kUnitEffectLayer) : nullptr;
    if (layer == nullptr) {
        return;
    }
    auto* node = dynamic_cast<BattleAnimateNode*>(layer->getChildByTag(_unitId));
    if (node == nullptr) {
        node = animations()->createBattleAnimateNode("num_hitmultiple");
        if (node == nullptr) {
            return;
        }
        node->setPosition(getPosition() + engine::Vec2(0.0f, kAttackRatioRise));
        layer->addChild(node, 0, _unitId);
    }
    // A reused node may still carry the removal queued by hideAttackRatio; left running, it would
    // take away the number that is being shown again. The label's own actions are stopped further
    // down for the same reason, since an old count or fade would fight the new one.
    node->stopAllActions();
    node->runAutoAnimate(0.0f);
    node->setAnimateAutoRemove(false);
    if (engine::LabelBMFont* label = node->getLabelBMFont()) {
        label->setFntFile(_unitType == kPlayerKind ? kBlueFont : kRedFont);
        label->stopAllActions();
        label->setString(std::to_string(from));
        // Counts from the old value to the new one in 0.2 seconds, over the same time as the
        // scaling below. Both ends are clamped because the action is given ints while the values
        // are unsigned.
        label->runAction(CCNumberAction::create(kCountSeconds, clampedInt(from), clampedInt(to), "%d"));
    }
    node->setScale(1.0f);
    // The size grows by a quarter of what the ratio gains: ratio 1 gives (1 + 3) / 4 = 1.0, ratio
    // 3 gives 1.5, and from 5.8 on the cap of 1.7 holds. The scale is reset to 1 first so that
    // each call grows from the same start.
    node->runAction(engine::ScaleTo::create(kCountSeconds, std::min(kMaxRatioScale, (ratio + 3.0f) / 4.0f)));
}

void BaseUnit::hideAttackRatio() {
    BattleScene* scene = battleScene();
    engine::Node* layer = scene != nullptr ? scene->getOrderLayer(BattleScene::kUnitEffectLayer) : nullptr;
    auto* node = layer != nullptr ? dynamic_cast<BattleAnimateNode*>(layer->getChildByTag(_unitId)) : nullptr;
    if (node == nullptr) {
        return;
    }
    // Only the label sinks and fades, while the node around it waits out the same 0.45 seconds and
    // then removes itself, taking the label along. Without a label the node still goes.
    if (engine::LabelBMFont* label = node->getLabelBMFont()) {
        label->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kRatioSinkDelay),
             engine::Spawn::create(
                 {engine::MoveBy::create(kRatioSinkSeconds, engine::Vec2(0.0f, -kRatioSink)),
                  engine::FadeTo::fadeOut(kRatioSinkSeconds)})}));
    }
    node->runAction(
        engine::Sequence::create({engine::DelayTime::create(kRatioGone), engine::RemoveSelf::create()}));
}

void BaseUnit::demage(const stAttackSingleData& strike) {
    BattleScene* scene = battleScene();
    if (scene == nullptr) {
        return;
    }
    BattleControl* control = BattleControl::instance();
    // A miss shows its own effect and ends here, so no critical mark and no damage number can
    // appear for it.
    if (strike.m_miss) {
        if (auto* miss = animations()->createBattleAnimateNode("miss")) {
            miss->setPosition(getPosition());
            scene->addEffectToScene(miss, BattleScene::kUnitEffectLayer);
        }
        return;
    }
    const bool critical = strike.m_critical;
    if (critical) {
        // The mark belongs to the attacker and is skipped when its view is gone, while the second
        // effect is centred on the visible screen in the top layer and plays either way.
        if (BaseUnit* attacker = control->getBaseUnitByID(strike.m_selfID)) {
            if (AnimateNode* mark = animations()->createAnimateNode("crittxt")) {
                mark->setPosition(attacker->getPosition());
                scene->addEffectToScene(mark, BattleScene::kUnitEffectLayer);
            }
        }
        if (AnimateNode* crit = animations()->createAnimateNode("crit")) {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            crit->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
            scene->addEffectToScene(crit, BattleScene::kTopEffectLayer);
        }
    }
    // Damage colours are the reverse of the attack numbers: a player's unit loses blood in red and
    // the others in blue, whereas showAttack and showAttackRatio give the player blue.
    const char* font = _unitType == kPlayerKind ? kRedFont : kBlueFont;
    // Two places are in play: the numbers start at the tile named by the strike, but the edge test
    // below uses the column of the unit's own position.
    const engine::Vec2 ownTile = control->unitPosToTile(getPosition());
    const engine::Vec2 struck = control->tileCenterPoint(
        engine::Vec2(static_cast<float>(strike.posx), static_cast<float>(strike.posy)), false);
    const uint32_t hits = strike.m_attackTimes;
    // The damage is split evenly over the hits, so 900 in 3 hits bursts out as three numbers of
    // 300. With zero hits the loop body never runs, which also keeps the division by hits from
    // being reached.
    for (uint32_t i = 0; i < hits; ++i) {
        engine::LabelBMFont* number =
            engine::LabelBMFont::create(std::to_string(strike.m_hurtValue / hits), font);
        if (number == nullptr) {
            continue;
        }
        number->setScale(critical ? kCriticalScale : kNormalScale);
        // A single hit picks its side at random; several hits alternate, starting on the right, so
        // that neighbouring numbers fly apart.
        const bool right = hits == 1 ? chance() < 0.5f : i % 2 == 0;
        // The flag carries both style and side for getBloodAction: 2 and 1 are the critical hops
        // to the right and left, 4 and 8 the plain slides to the right and left.
        const int flags = critical ? (right ? 2 : 1) : (right ? 4 : 8);
        engine::Vec2 at = struck + engine::Vec2(0.0f, spread(kStrikeSpread));
        if (!critical) {
            // Kept inside the field's edges.
            if (right && ownTile.x >= 3.0f) {
                at.x -= kEdgeShift;
            } else if (!right && ownTile.x <= 0.0f) {
                at.x += kEdgeShift;
            }
        }
        number->setPosition(at);
        number->runAction(getBloodAction(flags));
        scene->addEffectToScene(number, BattleScene::kUnitEffectLayer);
    }
}

// Builds the whole life of a number: steps chosen by the flags, then a shared ending that fades,
// hides, waits and removes the label. Flags 1, 8 and 16 mirror the horizontal motion through s. An
// unknown flag gets just the ending, so the label still removes itself.
engine::FiniteTimeAction* BaseUnit::getBloodAction(int flags) {
    const float s = flags == 1 || flags == 8 || flags == 16 ? -1.0f : 1.0f;
    std::vector<engine::FiniteTimeAction*> steps;
    // Each value is drawn in the order written: the offset, the height, the time.
    auto hop = [&](float dx, float dxSpread, float dy, float height, float heightSpread, float seconds) {
        // Each draw goes into a local before the action is made, because C++ leaves the order in
        // which arguments are evaluated open. Drawing inside the call could hand the same random
        // sequence to different values from one build to the next.
        const float x = s * (dx + spread(dxSpread));
        const float h = height + spread(heightSpread);
        const float t = seconds + 0.1f * chance();
        steps.push_back(engine::JumpBy::create(t, engine::Vec2(x, dy), h, 1));
    };
    auto slide = [&](float dx, float dxSpread, float seconds) {
        const float x = s * (dx + spread(dxSpread));
        const float t = seconds + 0.1f * chance();
        steps.push_back(engine::MoveBy::create(t, engine::Vec2(x, 0.0f)));
    };
    switch (flags) {
        case 1:
        case 2:
            // Three shrinking hops, like a ball losing speed. Before the random spread they cover
            // 70 + 45 + 15 = 130 points sideways and end 30 higher; together they take between 0.9
            // and 1.2 seconds.
            hop(70.0f, 15.0f, 25.0f, 130.0f, 30.0f, 0.4f);
            hop(45.0f, 10.0f, 0.0f, 60.0f, 15.0f, 0.3f);
            hop(15.0f, 10.0f, 5.0f, 25.0f, 10.0f, 0.2f);
            break;
        case 4:
        case 8:
            slide(70.0f, 20.0f, 0.3f);
            slide(60.0f, 10.0f, 0.5f);
            break;
        case 16:
        case 32: {
            const float x = s * (60.0f + 30.0f * chance());
            // Falls by 80 to 120 points, moving 60 to 90 sideways, and then slides on at that
            // height.
            const float y = 40.0f * chance() - 120.0f;
            const float t = 0.3f + 0.1f * chance();
            steps.push_back(engine::JumpBy::create(t, engine::Vec2(x, y), -10.0f, 1));
            const float x2 = s * (45.0f + 20.0f * chance());
            const float t2 = 0.5f + 0.1f * chance();
            steps.push_back(engine::MoveBy::create(t2, engine::Vec2(x2, 0.0f)));
            break;
        }
        default:
            break;
    }
    steps.push_back(engine::Spawn::create(
        {engine::FadeTo::fadeOut(0.2f), engine::MoveBy::create(0.2f, engine::Vec2(5.0f * s, 0.0f))}));
    steps.push_back(engine::Hide::create());
    steps.push_back(engine::DelayTime::create(0.5f));
    // The removal is the last step, so the caller doesn't have to keep or clean up the label once
    // it is in a layer.
    steps.push_back(engine::RemoveSelf::create());
    return engine::Sequence::create(steps);
}

void BaseUnit::skillDemage(const stSkillEffectData& item, const engine::Vec2& tile) {
    BattleScene* scene = battleScene();
    if (scene == nullptr) {
        return;
    }
    const char* font = _unitType == kPlayerKind ? kRedFont : kBlueFont;
    if (engine::LabelBMFont* number = engine::LabelBMFont::create(std::to_string(item.amount()), font)) {
        number->setScale(kNormalScale);
        const int flags = chance() < 0.5f ? 4 : 8;
        number->setPosition(BattleControl::instance()->tileCenterPoint(tile, false) +
                            engine::Vec2(0.0f, spread(kSkillSpread)));
        number->runAction(getBloodAction(flags));
        scene->addEffectToScene(number, BattleScene::kSkillNumberLayer);
    }
    // The number above doesn't depend on the bar; a unit without one shows its number and stops
    // here.
    if (_bloodBar == nullptr) {
        return;
    }
    const int hp = clampedInt(item.hpAfter());
    // A boss's bar only goes down: a skill's prediction never heals it.
    if (_unitType != kBossKind || hp < _bloodBar->getCurrentBlood()) {
        _bloodBar->setBloodAndRun(hp, 0.0f);
    }
}

void BaseUnit::cureUnit(uint32_t amount, uint32_t hp) {
    BattleScene* scene = battleScene();
    if (scene == nullptr) {
        return;
    }
    // The blood is set before the number is built, so a failure to create the number doesn't cost
    // the unit its new value.
    setUnitBlood(hp);
    if (auto* number = animations()->createAniNode<LabelAnimateNode>("num_cure")) {
        number->setBMFontString(std::to_string(amount).c_str(), 0);
        number->setPosition(tileCentre());
        scene->addEffectToScene(number, BattleScene::kUnitEffectLayer);
    }
}

void BaseUnit::showMultipleCombo(uint32_t totalTimes, uint32_t hitCount) {
    BattleScene* scene = battleScene();
    engine::Node* layer = scene != nullptr ? scene->getOrderLayer(BattleScene::kUnitEffectLayer) : nullptr;
    if (layer == nullptr) {
        return;
    }
    BattleControl* control = BattleControl::instance();
    if (auto* counter = animations()->createBattleAnimateNode("combo_lianzhan")) {
        // The counter stands one cell above the unit. In the last column it moves 50 points left
        // and in the first 50 right, to stay in view.
        engine::Vec2 at = getPosition() + engine::Vec2(0.0f, control->getTileCellSize(false).height);
        const float column = control->unitPosToTile(getPosition()).x;
        if (column >= static_cast<float>(control->getBattleTileNum()) - 1.0f) {
            at.x -= kComboShift;
        } else if (column <= 0.0f) {
            at.x += kComboShift;
        }
        counter->setPosition(at);
        counter->setBMFontString("0");
        if (engine::LabelBMFont* label = counter->getLabelBMFont()) {
            // The count starts at 2 and not at 0, running up to the total in 0.3 seconds; the "0"
            // set above is only there until the action writes its first value.
            label->runAction(CCNumberAction::create(kComboCountSeconds, 2, clampedInt(totalTimes), "%d"));
        }
        layer->addChild(counter, kRatioZ);
    }
    const bool boss = _unitType == kBossKind;
    // Takes a null node, so an effect that can't be created is skipped and the rest still play.
    // Effects on a boss keep their full size; on other units they shrink to 0.8.
    const auto place = [&](AnimateNode* node, int layerTag) {
        if (node == nullptr) {
            return;
        }
        node->setPosition(getPosition());
        if (!boss) {
            node->setScale(kComboEffectScale);
        }
        scene->addEffectToScene(node, layerTag);
    };
    const auto combo6 = [&] {
        if (ActionNode* node = animations()->createActionNode("combo_6")) {
            node->setPosition(getPosition());
            if (!boss) {
                node->setScale(kComboEffectScale);
            }
            scene->addEffectToScene(node, BattleScene::kUnitEffectLayer);
        }
    };
    const auto combo8 = [&] {
        place(animations()->createAnimateNode("combo_8a"), BattleScene::kMoveMarkLayer);
        place(animations()->createAnimateNode("combo_8b"), BattleScene::kUnitEffectLayer);
        place(animations()->createAnimateNode("combo_10"), BattleScene::kUnitEffectLayer);
        combo6();
    };
    // Sounds and effects depend on the hits of this attack, not on the total shown by the counter.
    // Two hits give a sound alone, three add the combo_6 effect, four the full set, and five to
    // eight the full set without sounds. Other counts play nothing here, but the shake below is
    // still looked up.
    switch (hitCount) {
        case 2:
            playEffect(31000);
            break;
        case 3:
            playEffect(31001);
            playEffect(31003);
            combo6();
            break;
        case 4:
            playEffect(31002);
            playEffect(31004);
            combo8();
            break;
        case 5:
        case 6:
        case 7:
        case 8:
            combo8();
            break;
        default:
            break;
    }
    const pb::battlecombo_data& row = tbx::battlecombo(hitCount);
    if (row.shake() > 0.0f) {
        control->ShakeScreenExtend(row.shaketime(), row.shake(), row.shake(), 0.0f, row.shakeslow());
    }
}

// --- death --------------------------------------------------------------------------------------

void BaseUnit::death(bool flyAway, const engine::Vec2& direction) {
    BattleScene* scene = battleScene();
    if (scene == nullptr) {
        return;
    }
    BattleControl* control = BattleControl::instance();
    // The lock is taken after the scene check, so the early return leaves nothing locked. From
    // here on both branches have to end in deathAniFin, which gives the lock back; a path that
    // skipped it would hold the queue.
    control->LockActionQueue(ACTION_TYPE_DEAD);
    AnimateNode* body = flyAway ? animations()->createAnimateNode(
                                      tbx::unitdata(static_cast<unsigned int>(_baseUnitId)).artres().c_str())
                                : nullptr;
    if (body != nullptr) {
        // Only the body is hidden and the view itself stays, because the flight still calls back
        // into it for the smoke and for deathAniFin.
        _bodyHolder->setVisible(false);
        body->setPosition(tileCentre());
        scene->addEffectToScene(body, BattleScene::kUnitEffectLayer);
        body->stopAllActions();
        hitFly(body, direction);
        playEffect(21001);
        playEffect(30013);
    } else {
        // Also a knocked-flying unit whose body cannot be copied: it fades,
        // so the lock is given back and the view goes all the same.
        runAction(engine::Sequence::create(
            {CCFadeOutAll::create(kFadeDeathSeconds), engine::CallFunc::create([this] { deathAniFin(); })}));
    }
    const int voice = BattleControl::services().getDeathVoiceId(_baseUnitId);
    if (voice != 0) {
        playEffect(voice);
    }
}

// The common end of the fade and the flight. The script is told first, while the view is still in
// place, then the queue is unlocked, and the removal comes last because it may drop the last
// reference to this view; don't touch members after it.
void BaseUnit::deathAniFin() {
    engine::EngineLog::log("GamePlayer Die:LOCK!!");
    LuaHandleMsg::executeLuaScript(kLuaUnitDead, _baseUnitId);
    BattleControl::instance()->unLockActionQueue(ACTION_TYPE_DEAD);
    removeFromParent();
}

void BaseUnit::hitFly(engine::Node* node, const engine::Vec2& direction) {
    // Spins at 2700 degrees a second for as long as the node exists, since it runs apart from the
    // flight sequence; the RemoveSelf at the end of the flight stops it too.
    node->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, kSpinDegrees)));
    if (BattleScene* scene = battleScene()) {
        // Drops a bullet-time sequence left by an earlier knock, whose end would otherwise cut the
        // new one short. It also stops whatever other actions run on the scene node.
        scene->stopAllActions();
        scene->runAction(engine::Sequence::create(
            {engine::CallFunc::create([] { BattleControl::instance()->BulletTimeStart(); }),
             engine::DelayTime::create(kBulletTimeSeconds),
             engine::CallFunc::create([scene] { scene->BulletTimeEnd(); })}));
    }
    const engine::Size bounds = field();
    // The flight's callbacks run on the copied body, not on this view, so the view could be
    // destroyed while they are pending. The hold lasts until the flight's actions are released,
    // even after deathAniFin has removed the view from its parent.
    const std::shared_ptr<BaseUnit> self = hold(this);
    _bouncePoints.clear();
    std::vector<engine::FiniteTimeAction*> flight;
    engine::Vec2 d = direction;
    engine::Vec2 p = node->getPosition();
    // Three legs end at a wall and the fourth flies out. In a 640 by 960 field, from (480, 320)
    // along (160, -160), the body hits the right wall at (640, 160), the bottom at (480, 0) and
    // the left wall at (0, 480). The last leg meets the top at (480, 960) and runs on to (640,
    // 1120).
    for (int i = 0; i <= kWallHits; ++i) {
        float intercept = 0.0f;
        engine::Vec2 h;
        if (!getCrossPoint(d, p, intercept, h)) {
            break;  // no wall ahead: the flight ends here
        }
        if (i == kWallHits) {
            h = h + d;  // the last leg leaves the field
        }
        const double wholeX = std::trunc(static_cast<double>(h.x));
        // A hit on neither side wall must be on the top or bottom, so the vertical direction
        // turns; otherwise the horizontal one does. Cutting x to a whole number lets a small
        // rounding remainder at the left wall still count as 0.
        if (wholeX != 0.0 && wholeX != static_cast<double>(bounds.width)) {
            d.y = -d.y;  // off the top or the bottom
        } else {
            d.x = -d.x;
        }
        const double length = std::hypot(static_cast<double>(h.x) - p.x, static_cast<double>(h.y) - p.y);
        // The duration follows from the distance, which keeps the speed equal on every leg: the
        // first leg of 160 by 160 is about 226 points long and takes 0.09 seconds.
        flight.push_back(engine::MoveTo::create(static_cast<float>(length / kFlightSpeed), h));
        if (i < kWallHits) {
            _bouncePoints.push_back(h);
            flight.push_back(engine::CallFunc::create([self, node] { self->rotateSmoke(node); }));
        }
        p = h;
    }
    // Added whatever the loop did. If no wall was found at all, the flight holds just these last
    // two steps and the lock is still given back.
    flight.push_back(engine::CallFunc::create([self] { self->deathAniFin(); }));
    flight.push_back(engine::RemoveSelf::create());
    node->runAction(engine::Sequence::create(flight));
}

// Finds where a ray from a point first passes the tests against the four edges, tried in the order
// left, top, right, bottom. At a corner the earlier edge in that list wins. On false the point is
// left as it was, so the caller may use it only after true.
bool BaseUnit::getCrossPoint(const engine::Vec2& direction, const engine::Vec2& from, float& intercept,
                             engine::Vec2& point) const {
    if (direction.x == 0.0f) {
        return false;  // no slope: the flights are never straight up or down
    }
    const double slope = static_cast<double>(direction.y) / direction.x;
    intercept = static_cast<float>(from.y - slope * from.x);
    // A second point that only fixes the line for the intersection. It lies to the right even when
    // the ray goes left, which is why the ahead test below is needed.
    const engine::Vec2 along(from.x + 5.0f, static_cast<float>(from.y + 5.0 * slope));
    const engine::Size bounds = field();
    const float w = bounds.width;
    const float h = bounds.height;
    const engine::Vec2 edges[4][2] = {
        {{0.0f, 0.0f}, {0.0f, h}},  // left
        {{0.0f, h}, {w, h}},        // top
        {{w, 0.0f}, {w, h}},        // right
        {{0.0f, 0.0f}, {w, 0.0f}},  // bottom
    };
    for (const auto& edge : edges) {
        engine::Vec2 c;
        if (!engine::lineIntersection(from, along, edge[0], edge[1], &c)) {
            continue;
        }
        const double dx = static_cast<double>(c.x) - from.x;
        const double dy = static_cast<double>(c.y) - from.y;
        // On the ray's own line (the slope as the ray's, within the float
        // rounding of the point), ahead of it, and on the field.
        const bool onLine = dx != 0.0 && std::fabs(dy / dx - slope) <= 1e-5 * (1.0 + std::fabs(slope));
        const bool ahead = dx * direction.x + dy * direction.y > 0.0;
        const bool inside = c.x >= 0.0f && c.x <= w && c.y >= 0.0f && c.y <= h;
        if (onLine && ahead && inside) {
            point = c;
            return true;
        }
    }
    return false;
}

void BaseUnit::rotateSmoke(engine::Node* /*node*/) {
    if (_bouncePoints.empty()) {
        return;
    }
    const engine::Vec2 at = _bouncePoints.front();
    // The point is taken out before anything can fail, so a bounce without smoke doesn't shift the
    // later ones to the wrong wall. This relies on hitFly storing the points in flight order, one
    // for each callback.
    _bouncePoints.erase(_bouncePoints.begin());
    BattleScene* scene = battleScene();
    auto* smoke = scene != nullptr ? animations()->createBattleAnimateNode("impactsmoke") : nullptr;
    if (smoke == nullptr) {
        return;
    }
    const engine::Size bounds = field();
    // The smoke is turned to face away from the wall it comes from; the bottom keeps 0, so it
    // needs no branch.
    float turn = 0.0f;
    if (at.x == 0.0f) {
        turn = 90.0f;
    } else if (at.y == bounds.height) {
        turn = 180.0f;
    } else if (at.x == bounds.width) {
        turn = -90.0f;
    }
    smoke->setRotation(turn);
    smoke->setPosition(at);
    scene->addEffectToScene(smoke, BattleScene::kUnitEffectLayer);
}

// A boss dies in place: the knock is ignored, and the view isn't removed here. The script is told
// at once and not at the end of the animation, and since deathAniFin isn't used, the unlock has to
// be scheduled at the end of this method.
void BossUnit::death(bool /*flyAway*/, const engine::Vec2& /*direction*/) {
    BattleScene* scene = battleScene();
    if (scene == nullptr) {
        return;
    }
    const int voice = BattleControl::services().getDeathVoiceId(getBaseUnitId());
    if (voice != 0) {
        playEffect(voice);
    }
    const pb::unitdata_data& row = tbx::unitdata(static_cast<unsigned int>(getBaseUnitId()));
    auto* node = animations()->createBattleAnimateNode(("boss_death" + row.bossdeathanimate()).c_str());
    if (node != nullptr) {
        lendBody(node, true);
        const engine::Size& size = getContentSize();
        // The animation becomes a child of the view, so its position is in the view's own
        // coordinates, at the middle of its content.
        node->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        addChild(node);
    }
    LuaHandleMsg::executeLuaScript(kLuaUnitDead, getBaseUnitId());
    BattleControl* control = BattleControl::instance();
    control->LockActionQueue(ACTION_TYPE_DEAD);
    // A non-zero retrieved value holds the queue for 2 seconds whatever the animation; otherwise
    // the lock lasts as long as the animation's default run time. With no animation the delay is
    // 0, so the lock is still released.
    control->delayUnLockActionQueue(
        row.retrieved() != 0 ? kBossRetrievedSeconds : (node != nullptr ? node->getDefaultRunTime() : 0.0f),
        ACTION_TYPE_DEAD);
}
