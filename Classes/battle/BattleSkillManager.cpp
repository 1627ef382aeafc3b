/*
 * Plays a skill record as a queue of steps: an optional title, an optional cast and an effect for
 * each item, and a finish. executeNextSkillStep takes steps from the front until one returns true;
 * a shown step marks one node as the key animation, which resumes the skill. runSkill locks the
 * action queue under kSkillLock and the finish step unlocks it, so the queue has to reach that
 * step. Effect nodes receive their targets through setHitInfo, and executeHarm turns a target's
 * results into changes on the unit views.
 */
#include "BattleSkillManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "AnimateActionManager.h"
#include "BaseUnit.h"
#include "BattleAnimateKinds.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "animatedata.pb.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "notifymanager.h"
#include "skillbody.pb.h"
#include "skilleffect.pb.h"
#include "unitdata.pb.h"

namespace {

constexpr int kSkillLock = 1010;
const engine::Vec2 kFieldCentre(320.0f, 320.0f);
constexpr float kFirstDelayBound = 9.0f;  // above every start delay
constexpr uint32_t kOneForAllFirst = 3;   // effectShowType 3-5: one animation for all targets
constexpr uint32_t kOneForAllLast = 5;
constexpr uint32_t kOnFieldCentre = 3;
constexpr uint32_t kOnUnitView = 4;
constexpr uint32_t kSkipEmptyTiles = 2;  // showPos
constexpr float kJumpHeightScale = 22500.0f;
constexpr float kJumpHeightBase = 150.0f;
constexpr float kRandomDelayTop = 0.7f;

// These numbers are compared with the type in the skill record, so they must not be renumbered.
// Types without an entry here fall through executeHarm without effect.
enum HarmKind : uint32_t {
    kDamage = 1,
    kRecovery = 2,
    kBuff = 3,
    kRepel = 4,
    kCleanse = 5,
    kSummon = 8,
};

engine::Vec2 tilePoint(const CPoint& tile) {
    return engine::Vec2(static_cast<float>(tile.x), static_cast<float>(tile.y));
}

BattleScene* battleScene() {
    return BattleControl::instance()->getBattleScene();
}

// Null when the table row names no file; callers treat that as nothing to show.
SkillActionAnimate* createNode(uint32_t animationId) {
    const std::string& file = tbx::animatedata(animationId).filename();
    if (file.empty()) {
        return nullptr;
    }
    return AnimateActionManager::instance()->createAniNode<SkillActionAnimate>(file.c_str());
}

// The effect step's tile: the item's one tile, or (smallest x, largest y)
// over several; an item without tiles takes the record's aimed tile.
engine::Vec2 effectPoint(const stEffectData& item, const stClientSkillEffect& effect) {
    const PosList& tiles = item.casterTiles;
    if (tiles.empty()) {
        return tilePoint(effect.targetPoint);
    }
    // The tiles (2,3), (3,3), (2,4) and (3,4) give (2,4). For tiles that do not form a rectangle
    // the corner may be a tile outside the list.
    CPoint corner = tiles.front();
    for (const CPoint& tile : tiles) {
        corner.x = std::min(corner.x, tile.x);
        corner.y = std::max(corner.y, tile.y);
    }
    return tilePoint(corner);
}

}  // namespace

void BattleSkillManager::runSkill(const stClientSkillEffect& effect) {
    stopAndClean();
    parseSkill(effect);
    if (_steps.empty()) {
        return;
    }
    // The lock has to come before the first step: if no step can be shown, the finish step runs
    // inside this very call and its unlock must find the lock in place.
    BattleControl::instance()->LockActionQueue(kSkillLock);
    executeNextSkillStep();
}

// Appends the steps in playing order. The finish step is added even for a record without effects,
// because it releases the lock taken by runSkill.
void BattleSkillManager::parseSkill(const stClientSkillEffect& effect) {
    const pb::skillbody_body& body = tbx::skillbody(effect.skillId);
    const bool dark = body.isdark() != 0;
    if (body.skillhead() != 0) {
        SkillAction title;
        title.type = SkillActionType::Title;
        title.animationId = body.skillhead();
        title.unitId = effect.casterId;
        title.skillId = effect.skillId;
        title.dark = dark;
        _steps.push_back(std::move(title));
    }
    BattleControl* control = BattleControl::instance();
    for (const stEffectData& item : effect.effects) {
        const pb::skilleffect_effect& row = tbx::skilleffect(item.effectId);
        if (row.castanimationid() != 0) {
            // Without a view for the item's caster the cast step is left out, but the item's
            // effect step is still queued.
            if (BaseUnit* view = control->getBaseUnitByID(item.casterId)) {
                SkillAction cast;
                cast.type = SkillActionType::Cast;
                cast.skillEffectId = item.effectId;
                cast.unitId = effect.casterId;
                // The point comes from the item's caster, while unitId is the caster of the whole
                // record.
                cast.point = control->unitPosToTile(view->getPosition());
                _steps.push_back(std::move(cast));
            }
        }
        SkillAction hit;
        hit.type = SkillActionType::Effect;
        hit.skillEffectId = item.effectId;
        hit.unitId = effect.casterId;
        hit.point = effectPoint(item, effect);
        hit.targets = item.targets;
        _steps.push_back(std::move(hit));
    }
    SkillAction finish;
    finish.type = SkillActionType::Finish;
    finish.skillId = effect.skillId;
    finish.dark = dark;
    _steps.push_back(std::move(finish));
}

void BattleSkillManager::executeNextSkillStep() {
    while (!_steps.empty()) {
        // The step is moved out and popped before it runs, so it does not refer to a queue element
        // that is gone, and a call back into this method finds the next step in front.
        const SkillAction step = std::move(_steps.front());
        _steps.pop_front();
        if (runSkillAction(step)) {
            return;
        }
    }
}

// True ends the loop in executeNextSkillStep: the step has taken over, or it was the finish. False
// means that nothing was shown, and the next step runs at once.
bool BattleSkillManager::runSkillAction(const SkillAction& step) {
    switch (step.type) {
        case SkillActionType::Title:
            return executeTitleAction(step);
        case SkillActionType::Cast:
            return executeCastAction(step);
        case SkillActionType::Effect:
            return executeEffectAction(step);
        case SkillActionType::Finish:
            return executeFinishAction(step);
    }
    return true;
}

// Needs the caster's view, whose base unit id names the portrait; without a view the title is
// skipped.
bool BattleSkillManager::executeTitleAction(const SkillAction& step) {
    BattleScene* scene = battleScene();
    BaseUnit* caster = scene != nullptr ? scene->getBaseUnitByID(step.unitId) : nullptr;
    if (caster == nullptr) {
        return false;
    }
    SkillActionAnimate* node = createNode(step.animationId);
    if (node == nullptr) {
        return false;
    }
    node->setTTFString(tbx::skillbody(step.skillId).name().c_str());
    const std::string frameName =
        tbx::unitdata(static_cast<unsigned int>(caster->getBaseUnitId())).artres() + "_T.png";
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (frame == nullptr) {
        // A missing portrait is reported, but the title still plays, since its animation is what
        // carries the skill on.
        notifymanager::instance()->showmsg(frameName.c_str(), notifymanager::Notify4, 0.0f);
    } else if (engine::Sprite* portrait = node->getSpriteH()) {
        portrait->setDisplayFrame(frame);
    }
    node->setPosition(kFieldCentre);
    node->setKeyAnimate(true);
    scene->addEffectToScene(node, BattleScene::kTopEffectLayer);
    if (step.dark) {
        BattleControl::instance()->showDarkLayer();
    }
    // A node without a parent would never play or resume the skill, so the step then counts as not
    // shown.
    return node->getParent() != nullptr;
}

bool BattleSkillManager::executeCastAction(const SkillAction& step) {
    const uint32_t animation = tbx::skilleffect(step.skillEffectId).castanimationid();
    SkillActionAnimate* node = createNode(animation);
    if (node == nullptr) {
        return false;
    }
    node->setKeyAnimate(true);
    showAnimate(animation, node, step.unitId, step.point);
    // showAnimate returns nothing; having a parent is the sign that it found a scene to add the
    // node to.
    return node->getParent() != nullptr;
}

bool BattleSkillManager::executeEffectAction(const SkillAction& step) {
    const pb::skilleffect_effect& row = tbx::skilleffect(step.skillEffectId);
    const uint32_t animation = row.ballisticanimationid();
    if (animation == 0) {
        return false;
    }
    const pb::animatedata_skillanimate& data = tbx::animatedata(animation);
    // These show types use one node, which is given the complete target list and is itself the key
    // animation.
    if (data.effectshowtype() >= kOneForAllFirst && data.effectshowtype() <= kOneForAllLast) {
        SkillActionAnimate* node = createNode(animation);
        if (node != nullptr) {
            showAnimate(animation, node, step.unitId, step.point);
        }
        if (node == nullptr || node->getParent() == nullptr) {
            engine::EngineLog::log("未找到技能目标 检测技能是否配置出错 跳过技能效果步骤");
            return false;
        }
        node->runAutoAnimate(0.0f);
        node->setHitInfo(static_cast<int>(row.hitanimationid()), step.targets);
        node->setKeyAnimate(true);
        return true;
    }
    // Each target gets its own node, but only the one that starts first becomes the key, so the
    // skill is resumed once. Of equal delays the earliest in the list wins: 0.3, 0.1 and 0.1 make
    // the second node the key.
    SkillActionAnimate* key = nullptr;
    float bound = kFirstDelayBound;
    for (const stEffectSingleData& target : step.targets) {
        SkillActionAnimate* node = createNode(animation);
        if (node == nullptr) {
            engine::EngineLog::log("create Skill Animate error %s", data.filename().c_str());
            continue;
        }
        // With this showpos value a target without a unit gets no animation; with other values its
        // tile still shows one.
        if (row.showpos() == kSkipEmptyTiles && target.unitId == 0) {
            continue;
        }
        const engine::Vec2 tile = tilePoint(target.pos);
        const float delay = getAniShowAction(row.ballisticanimationshowtype(), tile, step.point);
        showAnimate(animation, node, step.unitId, tile);
        if (node->getParent() == nullptr) {
            continue;  // nowhere to show it: it would never resume the skill
        }
        node->runAutoAnimate(delay);
        node->setHitInfo(static_cast<int>(row.hitanimationid()), target);
        // Has to follow showAnimate: both set the node's position, and a flight must begin at its
        // own start and not on the target tile.
        runFlyAction(animation, node, step.point, tile, delay);
        if (delay < bound) {
            bound = delay;
            key = node;
        }
    }
    // No target could be shown, so there is no animation to wait for and the step is skipped.
    if (key == nullptr) {
        engine::EngineLog::log("未找到技能目标 检测技能是否配置出错 跳过技能效果步骤");
        return false;
    }
    key->setKeyAnimate(true);
    return true;
}

// Unlocks under the same key that runSkill locked with, either now or after the skill's finish
// wait. The dark layer is hidden without waiting and whatever step.dark says, so a title that
// showed it needs no matching step.
bool BattleSkillManager::executeFinishAction(const SkillAction& step) {
    BattleControl* control = BattleControl::instance();
    const float wait = tbx::skillbody(step.skillId).finishwaittime();
    if (wait > 0.0f) {
        control->delayUnLockActionQueue(wait, kSkillLock);
    } else {
        control->unLockActionQueue(kSkillLock);
    }
    control->hidenDarkLayer();
    return true;
}

// Places the node by the animation's effectshowtype and adds it to the scene at the layer in the
// table's order. Without a scene the node stays without a parent, which the callers test for.
void BattleSkillManager::showAnimate(uint32_t animationId, AnimateNode* node, uint32_t unitId,
                                     const engine::Vec2& tile) {
    BattleScene* scene = battleScene();
    if (scene == nullptr || node == nullptr) {
        return;
    }
    BattleControl* control = BattleControl::instance();
    const pb::animatedata_skillanimate& data = tbx::animatedata(animationId);
    if (data.effectshowtype() == kOnFieldCentre) {
        const engine::Size& field = control->getTileSceneSize(false);
        node->setPosition(engine::Vec2(field.width / 2.0f, field.height / 2.0f));
    } else if (data.effectshowtype() == kOnUnitView) {
        // If the view is missing the node keeps the position it had, and it is still added to the
        // scene.
        if (BaseUnit* view = scene->getBaseUnitByID(unitId)) {
            node->setPosition(view->getPosition());
        }
    } else {
        node->setPosition(control->tileCenterPoint(tile, false));
    }
    scene->addEffectToScene(node, static_cast<int>(data.order()));
}

void BattleSkillManager::runFlyAction(uint32_t animationId, AnimateNode* node, const engine::Vec2& from,
                                      const engine::Vec2& to, float delay) {
    if (node == nullptr) {
        return;
    }
    const pb::animatedata_skillanimate& data = tbx::animatedata(animationId);
    BattleControl* control = BattleControl::instance();
    std::vector<engine::FiniteTimeAction*> actions;
    // The node stays hidden during its delay. The wait leads the sequence, so the flight starts
    // after it too.
    if (delay > 0.0f) {
        node->setVisible(false);
        actions.push_back(engine::DelayTime::create(delay));
        actions.push_back(engine::Show::create());
    }
    const uint32_t fly = data.flytype();
    // Types 3 and 4 are types 1 and 2 with the ends swapped: the effect flies from the target tile
    // to the origin.
    const bool backwards = fly == 3 || fly == 4;
    const engine::Vec2 start = control->tileCenterPoint(backwards ? to : from, false);
    const engine::Vec2 end = control->tileCenterPoint(backwards ? from : to, false);
    if (fly == 1 || fly == 3) {
        node->setPosition(start);
        const engine::Vec2 distance(end.x - start.x, end.y - start.y);
        float lastTime = 0.0f;
        float lastPart = 0.0f;
        // Each entry is a time share and a distance share, both counted from the start of the
        // flight. With a flytime of 2, "0.5,0.2;1,1" moves a fifth of the way in the first second
        // and the rest in the next.
        for (const std::vector<std::string>& values : tbx::listEntries(data.flyinfo(), ";", ",")) {
            if (values.size() != 2) {
                continue;  // not exactly two numbers
            }
            const std::string& first = values[0];
            const std::string& second = values[1];
            char* endFirst = nullptr;
            char* endSecond = nullptr;
            const float t = std::strtof(first.c_str(), &endFirst);
            const float p = std::strtof(second.c_str(), &endSecond);
            // A pair that is not two finite numbers ("nan", "inf", one past a
            // float) would move the effect by NaN or forever: skipped.
            if (endFirst == first.c_str() || endSecond == second.c_str() || !std::isfinite(t) ||
                !std::isfinite(p)) {
                continue;
            }
            // Moves are relative, so the previous shares are subtracted. A skipped entry leaves
            // them as they were, and the next good entry covers the gap.
            const float share = p - lastPart;
            actions.push_back(engine::MoveBy::create((t - lastTime) * data.flytime(),
                                                     engine::Vec2(distance.x * share, distance.y * share)));
            lastTime = t;
            lastPart = p;
        }
    } else if (fly == 2 || fly == 4) {
        node->setPosition(start);
        // The arc gets lower as the vertical distance grows: 0 gives a height of 150, and 300
        // gives 50. The added base also keeps the divisor above zero.
        const float height = kJumpHeightScale / (std::fabs(start.y - end.y) + kJumpHeightBase);
        actions.push_back(engine::JumpBy::create(data.flytime(),
                                                 engine::Vec2(end.x - start.x, end.y - start.y), height, 1));
    }
    // Without a delay or a flight there is nothing to run, and the node stays where showAnimate
    // put it.
    if (!actions.empty()) {
        node->runAction(engine::Sequence::create(actions));
    }
}

// Gives the seconds a target's animation waits, so that the tiles light up in a pattern. The row
// is flipped first; kinds without a case start at once.
float BattleSkillManager::getAniShowAction(uint32_t kind, const engine::Vec2& tile,
                                           const engine::Vec2& origin) {
    const engine::Vec2 p = switchToOriginalPoint(tile);
    switch (kind) {
        case 1:
            // A diagonal sweep: flipped tile (2,1) waits 0.3 s.
            return 0.1f * (p.x + p.y);
        case 2:
            // Neighbouring columns run in opposite directions: in row 3, column 1 waits 0.3 s and
            // column 2 waits 0.1 s. The 0.4 makes row 4 the first in even columns.
            return (static_cast<int>(p.x) % 2 != 0) ? 0.1f * p.y : 0.4f - 0.1f * p.y;
        case 3: {
            // Tested on the unflipped origin: unless both coordinates are above 0, the targets all
            // start together.
            if (!(origin.x > 0.0f && origin.y > 0.0f)) {
                return 0.0f;
            }
            const engine::Vec2 o = switchToOriginalPoint(origin);
            // A ring spreading from the origin by steps along x and y: 2 columns and 1 row away
            // waits 0.3 s.
            return 0.1f * std::fabs(p.x - o.x) + 0.1f * std::fabs(p.y - o.y);
        }
        case 4:
            return 0.1f * p.x;
        case 5: {
            std::uniform_real_distribution<float> draw(0.0f, kRandomDelayTop);
            return draw(BattleControl::instance()->viewRandom());
        }
        default:
            return 0.0f;
    }
}

// Counts rows from the opposite edge: on a field of 5, (1,4) becomes (1,0). Applying it twice
// gives the tile back.
engine::Vec2 BattleSkillManager::switchToOriginalPoint(const engine::Vec2& tile) {
    const auto n = static_cast<float>(BattleControl::instance()->getBattleTileNum());
    return engine::Vec2(tile.x, n - 1.0f - tile.y);
}

// Applies one target's results in the order of the record. The meaning of the slots depends on the
// type, so a slot must not be read before the type is known.
void BattleSkillManager::executeHarm(const stEffectSingleData& target) {
    BattleScene* scene = battleScene();
    if (scene == nullptr) {
        return;
    }
    BattleControl* control = BattleControl::instance();
    BaseUnit* view = scene->getBaseUnitByID(target.unitId);
    const engine::Vec2 tile = tilePoint(target.pos);
    for (const stSkillEffectData& data : target.results) {
        const uint32_t* v = data.slots;  // the values are slots 1-5
        // Handled before the view test, because the target of a summon may have no unit.
        if (data.type == kSummon) {
            // The summon lands on a tile, shown or empty. Its side never
            // exceeds the field.
            const uint32_t side = std::min(v[5], control->getBattleTileNum());
            PosList tiles;
            for (uint32_t i = 0; i < side; ++i) {
                for (uint32_t j = 0; j < side; ++j) {
                    // The square grows from the corner (v[3], v[4]) towards larger x and smaller
                    // y: corner (1,4) with side 2 gives (1,4), (1,3), (2,4) and (2,3). The row is
                    // subtracted as signed numbers, so it can go below 0 without wrapping.
                    tiles.emplace_back(static_cast<int32_t>(v[3] + i),
                                       static_cast<int32_t>(v[4]) - static_cast<int32_t>(j));
                }
            }
            control->addUnitBySkill(v[1], v[2], tiles);
            continue;
        }
        // The remaining kinds act on a view; without one they are passed over, while later summons
        // in the list still run.
        if (view == nullptr) {
            continue;
        }
        switch (data.type) {
            case kDamage:
                view->skillDemage(data, tile);
                break;
            case kRecovery:
                // Slot 3 goes to both calls: the unit's blood is set to it, not raised by it.
                view->cureUnit(v[1], v[3]);
                view->setUnitBlood(v[3]);
                break;
            case kBuff:
                view->addPlayerBuff(v[1], static_cast<int>(v[2]), static_cast<int>(v[3]), 0.0f);
                break;
            case kRepel:
                // Only the low byte is the flag, so 256 counts as not moved. Slots 2 and 3 are the
                // destination tile.
                if (static_cast<uint8_t>(v[1]) != 0) {
                    view->moveToPos(control->tileCenterPoint(
                        engine::Vec2(static_cast<float>(v[2]), static_cast<float>(v[3])), false));
                }
                break;
            case kCleanse:
                // The buffs to remove come from their own list and not from the slots, so their
                // number is not bound by the slot count.
                for (uint32_t buff : data.buffGroups) {
                    view->removeBuff(buff);
                }
                break;
            default:
                break;
        }
    }
}
