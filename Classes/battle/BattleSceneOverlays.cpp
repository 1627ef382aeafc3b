// The battle scene's overlays: the move area and its markers, the skill
// areas, the combo display and the swap icons; the flag stones and the
// units that skills summon.
#include <set>
#include <string>

#include "ActionRecords.h"
#include "AnimateActionManager.h"
#include "AnimateNodeKinds.h"
#include "AttackArrow.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "FlagStoneObject.h"
#include "GameScene.h"
#include "SkillAreaAni.h"
#include "SkillRecords.h"
#include "TableCatalogue.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/sprites/Sprite.h"
#include "skillbody.pb.h"
#include "skilleffect.pb.h"
#include "unitdata.pb.h"

namespace {

constexpr float kHideSkillAreaSeconds = 0.5f;
constexpr float kTargetBlinkSeconds = 0.5f;
// Out of 255, so the target mark dims to about 40 percent at the low point of its blink and never
// vanishes.
constexpr uint8_t kTargetBlinkOpacity = 100;
constexpr uint32_t kShowHitUnitsOnly = 2;  // `skilleffect` `ballisticAnimationShowType`
constexpr uint32_t kHideEmptyTiles = 2;    // `skilleffect` `showPos`

engine::Vec2 tileOf(int x, int y) {
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

// The combo label's timeline for a combination's total attack times.
const char* comboTimeline(uint32_t attackTimes) {
    // The tests run from the highest threshold down and each is strict, so the first that holds
    // decides: 9 plays the combo10 loop, 8 fails the first test but passes `> 6` and plays combo8,
    // and anything from 0 to 2 falls through to combo2.
    if (attackTimes > 8) {
        return "combo_combo10_loop";
    }
    if (attackTimes > 6) {
        return "combo_combo8_loop";
    }
    if (attackTimes > 4) {
        return "combo_combo6_loop";
    }
    if (attackTimes > 2) {
        return "combo_combo4_loop";
    }
    return "combo_combo2_loop";
}

// A sprite of the move-mark layer, made hidden when missing.
engine::Sprite* moveMark(engine::Node* layer, int tag, const char* file) {
    // The tag makes the mark a lazily built singleton of its layer: later calls get the same
    // sprite back, so callers must reset whatever state the last use left on it.
    if (auto* mark = dynamic_cast<engine::Sprite*>(layer->getChildByTag(tag))) {
        return mark;
    }
    engine::Sprite* mark = engine::Sprite::create(file);
    if (mark != nullptr) {
        // Hidden until the caller has placed it, otherwise it could be drawn at the layer's
        // origin. When the sprite can't be created null is returned, so every caller checks the
        // result.
        mark->setVisible(false);
        layer->addChild(mark, 0, tag);
    }
    return mark;
}

}  // namespace

// --- the move area ---------------------------------------------------------------------

void BattleScene::showMoveArea(const std::vector<PositionCloseInfo>& tiles, bool playerSide) {
    // Hides both sides' layers first, so the player's and the enemy's move areas are not shown
    // together by this method, even when it returns early below.
    hidenMoveArea();
    engine::Node* layer = getOrderLayer(playerSide ? kPlayerMoveLayer : kEnemyMoveLayer);
    if (layer == nullptr) {
        return;
    }
    layer->setVisible(true);
    engine::Node* first = layer->getChildByTag(kFirstBatchTag);
    engine::Node* second = playerSide ? layer->getChildByTag(kSecondBatchTag) : nullptr;
    // The tile sprites are kept between calls and hold their own visible flags, so all must be
    // cleared before the new tiles are lit, or the last area would shine through. Only the
    // player's layer has its second batch cleared as well; that batch is not lit again here.
    for (engine::Node* batch : {first, second}) {
        if (batch == nullptr) {
            continue;
        }
        for (engine::Node* sprite : batch->getChildren()) {
            sprite->setVisible(false);
        }
    }
    if (first == nullptr) {
        return;
    }
    const int kind = playerSide ? kPlayerTileKind : kEnemyTileKind;
    for (const PositionCloseInfo& info : tiles) {
        // The tag encodes both the tile and the side's kind. A tile without a sprite is skipped,
        // and a tile listed twice just has its sprite shown twice.
        if (engine::Node* sprite =
                first->getChildByTag(BattleControl::tileToTagByType(tileOf(info.x, info.y), kind))) {
            sprite->setVisible(true);
        }
    }
    first->setVisible(true);
}

// Switches off only the layers; the sprites beneath keep their flags, which is why showMoveArea
// clears them itself.
void BattleScene::hidenMoveArea() {
    for (int tag : {kPlayerMoveLayer, kEnemyMoveLayer}) {
        if (engine::Node* layer = getOrderLayer(tag)) {
            layer->setVisible(false);
        }
    }
}

// Marks a move's two ends. The start mark is shown whether or not the target can be reached; the
// target mark is placed in both cases but shown, and set blinking, only when reachable.
void BattleScene::showMoveTarget(const engine::Vec2& from, const engine::Vec2& to, bool reachable) {
    engine::Node* layer = getOrderLayer(kMoveMarkLayer);
    if (layer == nullptr) {
        return;
    }
    BattleControl* control = BattleControl::instance();
    if (engine::Sprite* start = moveMark(layer, kMoveFromTag, "images/move_self.png")) {
        start->setPosition(control->tileCenterPoint(from, false));
        start->setVisible(true);
    }
    engine::Sprite* end = moveMark(layer, kMoveToTag, "images/move_target.png");
    if (end == nullptr) {
        return;
    }
    end->setPosition(control->tileCenterPoint(to, false));
    end->setVisible(reachable);
    // A second call must not stack a second blink on the first.
    end->stopAllActions();
    if (reachable) {
        // A blink stopped halfway leaves the opacity somewhere between 100 and 255, so it is
        // restored before the new cycle. One cycle is two fades of half a second, down to 100 and
        // back to 255.
        end->setOpacity(255);
        end->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeTo::create(kTargetBlinkSeconds, kTargetBlinkOpacity),
                                      engine::FadeTo::create(kTargetBlinkSeconds, 255)})));
    }
}

// The marks stay children of the layer for moveMark to find again. Stopping their actions matters
// because the blink repeats forever and would otherwise remain attached to a hidden sprite.
void BattleScene::hidenMoveTarget() {
    engine::Node* layer = getOrderLayer(kMoveMarkLayer);
    if (layer == nullptr) {
        return;
    }
    for (int tag : {kMoveFromTag, kMoveToTag}) {
        if (engine::Node* mark = layer->getChildByTag(tag)) {
            mark->setVisible(false);
            mark->stopAllActions();
        }
    }
}

// --- skill areas ---------------------------------------------------------------------------

void BattleScene::showSkillArea(const stClientSkillEffect& effect, bool playerSide, bool bossWarning) {
    engine::Node* layer = getOrderLayer(kSkillAreaLayer);
    engine::Node* batch = layer != nullptr ? layer->getChildByTag(kFirstBatchTag) : nullptr;
    if (batch == nullptr) {
        return;
    }
    // The skill body names the effect whose area is shown.
    const uint32_t shownEffect = tbx::skillbody(effect.skillId).warningareaid();
    // Points into the caller's record, so it is good only while `effect` lives and its list is
    // unchanged. The first matching effect wins; with no match nothing is lit.
    const stEffectData* item = nullptr;
    for (const stEffectData& candidate : effect.effects) {
        if (candidate.effectId == shownEffect) {
            item = &candidate;
            break;
        }
    }
    if (item == nullptr) {
        return;
    }
    const pb::skilleffect_effect& row = tbx::skilleffect(item->effectId);
    const int kind = playerSide ? kPlayerTileKind : kEnemyTileKind;
    // Local to one call: each preview or release again lights one marker for a boss.
    std::set<uint32_t> bossesLit;
    for (const stEffectSingleData& entry : item->targets) {
        // The kind keeps the two sides' markers on the same tile apart. An entry whose tile has no
        // such marker, for example one off the grid, is passed over.
        auto* marker = dynamic_cast<SkillAreaAni*>(
            batch->getChildByTag(BattleControl::tileToTagByType(tileOf(entry.pos.x, entry.pos.y), kind)));
        if (marker == nullptr) {
            continue;
        }
        if (row.ballisticanimationshowtype() == kShowHitUnitsOnly) {
            // Only tiles with a unit on screen, and of a boss only the first
            // of its tiles.
            BaseUnit* view = entry.unitId != 0 ? getBaseUnitByID(entry.unitId) : nullptr;
            // The order of the tests matters: the id is inserted only for a boss that has a view.
            // If boss 7 stands on four listed tiles, the first insert succeeds and lights its
            // marker, and the other three find 7 in the set and are skipped. Ordinary units never
            // enter the set.
            if (view == nullptr ||
                (view->getUnitType() == BaseUnit::kBossKind && !bossesLit.insert(entry.unitId).second)) {
                continue;
            }
            marker->setScale(1.0f);
            marker->setBossWarning(bossWarning);
            marker->runAnimate();
            marker->setVisible(true);
            continue;
        }
        marker->setBossWarning(bossWarning);
        marker->runAnimate();
        marker->setVisible(true);
        // In this branch a marker is lit for every listed tile, occupied or not; this row value
        // then turns those without a unit off again, stopping the animation just started.
        if (row.showpos() == kHideEmptyTiles && entry.unitId == 0) {
            marker->stopAllActions();
            marker->setVisible(false);
        }
    }
}

// Shows where a skill would land before it is released: the caster's side's skill manager works
// out the targets into a local record, which the other overload then draws.
void BattleScene::showSkillArea(uint32_t skillId, uint32_t casterId, const engine::Vec2& tile,
                                bool playerSide, bool bossWarning) {
    GameScene* battle = BattleControl::instance()->getGameScene();
    if (battle == nullptr) {
        return;
    }
    // A preview: the rules fill the record without applying it, and start no
    // new chain of innate skills.
    stClientSkillEffect preview;
    // The cast to int drops the fraction, so half is added first to round to the nearest tile:
    // 2.9999 becomes 3.4999 and then 3, where a bare cast would give 2.
    const CPoint point(static_cast<int32_t>(tile.x + 0.5f), static_cast<int32_t>(tile.y + 0.5f));
    battle->getSkillManager(playerSide ? kSceneUnitPlayer : kSceneUnitNpc)
        .releaseSkill(skillId, casterId, &preview, point, false);
    showSkillArea(preview, playerSide, bossWarning);
}

// Walks every tile of the grid and hides its markers. Those flagged as a boss warning survive an
// ordinary cleanup and go only when `clearWarnings` is set.
void BattleScene::hidenSkillAreaAndCleanUp(bool clearWarnings) {
    engine::Node* layer = getOrderLayer(kSkillAreaLayer);
    engine::Node* batch = layer != nullptr ? layer->getChildByTag(kFirstBatchTag) : nullptr;
    if (batch == nullptr) {
        return;
    }
    BattleControl* control = BattleControl::instance();
    const engine::Size tiles = control->getTileSize(true);
    for (int x = 0; x < static_cast<int>(tiles.width); ++x) {
        for (int y = 0; y < static_cast<int>(tiles.height); ++y) {
            // Relies on the marker kinds being consecutive numbers, with kOwnKind the lowest and
            // kWarningKind the highest; a kind outside that range would not be cleaned up.
            for (int kind = SkillAreaAni::kOwnKind; kind <= SkillAreaAni::kWarningKind; ++kind) {
                auto* marker = dynamic_cast<SkillAreaAni*>(
                    batch->getChildByTag(BattleControl::tileToTagByType(tileOf(x, y), kind)));
                if (marker == nullptr) {
                    continue;
                }
                // Must come before the check below, which would otherwise still skip the marker.
                if (clearWarnings) {
                    marker->setBossWarning(false);
                }
                if (marker->getBossWarning()) {
                    continue;
                }
                // Markers are reused rather than rebuilt, and showSkillArea sets no position, so
                // scale and place are put back here for the next use.
                marker->setVisible(false);
                marker->setScale(1.0f);
                marker->setPosition(control->tileCenterPoint(tileOf(x, y), false));
            }
        }
    }
}

// The wait is always kHideSkillAreaSeconds, whatever the argument. The hide runs as an action of
// the scene, and each call queues one of its own.
void BattleScene::delayHidenSkillArea(float /*seconds*/) {
    runAction(engine::Sequence::create({engine::DelayTime::create(kHideSkillAreaSeconds),
                                        engine::CallFunc::create([this] { hidenSkillArea(); })}));
}

// --- the combo display ----------------------------------------------------------------------

void BattleScene::showComboInfo(const std::vector<stCombData>& combinations) {
    // Releases the units locked by the previous display before new ones are locked below; done
    // later, it would undo the new locks too.
    stopLockTarget();
    engine::Node* layer = getOrderLayer(kComboLayer);
    if (layer == nullptr) {
        return;
    }
    layer->removeAllChildren();
    BattleControl* control = BattleControl::instance();
    for (const stCombData& combination : combinations) {
        BaseUnit* target = getBaseUnitByID(combination.unitId);
        if (target == nullptr) {
            continue;
        }
        // The swords' destination starts as the unit's own position. For a boss it stays so; for
        // other units each position below overwrites it with that tile's centre.
        engine::Vec2 point = target->getPosition();
        target->lockTarget();
        for (const auto& [partnerId, positions] : combination.partners) {
            for (const CombPos& position : positions) {
                // A boss covers several tiles: its swords all fly to its centre.
                if (target->getUnitType() != BaseUnit::kBossKind) {
                    point = control->tileCenterPoint(tileOf(position.targetX, position.targetY), false);
                }
                BaseUnit* partner = getBaseUnitByID(partnerId);
                if (partner == nullptr) {
                    continue;
                }
                const int direction = position.direction + 1;  // the rules count from 0
                // A sword is launched for each position of each partner, starting from the
                // partner's place plus its offset for that direction. A partner with no view on
                // the field launches none.
                showComboArrow(partnerId, partner->getPosition() + partner->getArrowPosition(direction),
                               point, static_cast<uint32_t>(direction));
            }
        }
        // The number of partners, not of attacks, makes a combo. Two partners with 5 attack times
        // play "combo_combo6_loop" and show 5; one partner with the same 5 gets the plain attack
        // label.
        const bool combo = combination.partners.size() >= 2;
        auto* label = AnimateActionManager::instance()->createAniNode<LabelAnimateNode>(
            combo ? "combo_combo" : "combo_attack");
        if (label == nullptr) {
            continue;
        }
        label->setPosition(target->getPosition());
        // Tagged with the target's unit id so that showComboChange can find this label and move
        // it.
        layer->addChild(label, 0, target->getUnitId());
        if (combo) {
            label->runAnimate(comboTimeline(combination.attackTimes), 0.0f);
        } else {
            label->runAutoAnimate(0.0f);
        }
        label->setBMFontString(std::to_string(combination.attackTimes).c_str(), 0);
    }
}

// Removes labels and swords together, as both are children of the combo layer, and then unlocks
// the targets. The unlocking happens even when the layer is absent.
void BattleScene::hidenComboInfo() {
    if (engine::Node* layer = getOrderLayer(kComboLayer)) {
        layer->removeAllChildren();
    }
    stopLockTarget();
}

// Expects `direction` counted from 1, as showComboInfo passes it. Without the combo layer no sword
// is created at all.
void BattleScene::showComboArrow(uint32_t partnerId, const engine::Vec2& from, const engine::Vec2& to,
                                 uint32_t direction) {
    engine::Node* layer = getOrderLayer(kComboLayer);
    AttackArrow* sword = layer != nullptr ? AttackArrow::create() : nullptr;
    if (sword == nullptr) {
        return;
    }
    sword->startArrowFly(partnerId, from, to, direction);
    layer->addChild(sword);
}

// Moves a target's combo label to a new point; a unit that has no label is ignored.
void BattleScene::showComboChange(uint32_t unitId, const engine::Vec2& point) {
    engine::Node* layer = getOrderLayer(kComboLayer);
    if (engine::Node* label = layer != nullptr ? layer->getChildByTag(static_cast<int>(unitId)) : nullptr) {
        label->setPosition(point);
    }
}

// Unlocks every unit view rather than a remembered list, so it can be called at any time, also
// with nothing locked. The cast skips children of the layer that are not units.
void BattleScene::stopLockTarget() {
    engine::Node* layer = getOrderLayer(kUnitLayer);
    if (layer == nullptr) {
        return;
    }
    for (engine::Node* child : layer->getChildren()) {
        if (auto* view = dynamic_cast<BaseUnit*>(child)) {
            view->stopLockTarget();
        }
    }
}

void BattleScene::showExchangeIcon(const std::vector<uint32_t>& unitIds, int feature) {
    for (uint32_t id : unitIds) {
        if (BaseUnit* view = getBaseUnitByID(id)) {
            view->showExchangeIcon(feature);
        }
    }
}

// Goes over all units instead of taking the ids given to showExchangeIcon, so callers need not
// remember which units got an icon.
void BattleScene::hidenExchangeIcon() {
    engine::Node* layer = getOrderLayer(kUnitLayer);
    if (layer == nullptr) {
        return;
    }
    for (engine::Node* child : layer->getChildren()) {
        if (auto* view = dynamic_cast<BaseUnit*>(child)) {
            view->hidenExchangeIcon();
        }
    }
}

// --- objects and units -----------------------------------------------------------------------

void BattleScene::pickFlagStone(const engine::Vec2& tile, int who, uint32_t stoneKind, bool pickFlag,
                                uint32_t itemId) {
    // `who` selects the action: 2 puts a new stone on the tile, 0 makes the stone there disappear,
    // and 1 has it picked up and counted in the HUD. Any other value changes nothing.
    engine::Node* layer = getOrderLayer(kFlagStoneLayer);
    if (layer == nullptr) {
        return;
    }
    const int tag = BattleControl::tileToTagByType(tile, kFlagStoneTileKind);
    if (who == 2) {
        if (FlagStoneObject* stone = FlagStoneObject::createFlagStoneObject(stoneKind, nullptr)) {
            layer->addChild(stone);
            stone->setPosition(BattleControl::instance()->tileCenterPoint(tile, false));
            // The tag is how a later call with `who` 0 or 1 finds the stone again from its tile
            // alone, so both must be built with the same tile kind.
            stone->setTag(tag);
            // `itemId` matters for this kind of stone only and is ignored for the others.
            if (stoneKind == FlagStoneObject::kBoardBox) {
                stone->updateItem(itemId);
            }
        }
    }
    auto* stone = dynamic_cast<FlagStoneObject*>(layer->getChildByTag(tag));
    if (stone == nullptr) {
        return;
    }
    if (who == 0) {
        stone->objectDisAppear();
    } else if (who == 1) {
        stone->pickObject(pickFlag);
        // Reached only when a stone was found on the tile, so a pick-up without a visible stone
        // does not raise the HUD's count. The HUD itself may be absent.
        if (BattleSceneLayer* hud = getUiLayer()) {
            hud->updatePickItem();
        }
    }
}

void BattleScene::addUnitBySkill(uint32_t unitId, uint32_t baseUnitId, const PosList& tiles) {
    // The rules give a summon that placed no unit the id 0: there is no unit
    // to show, and a view tagged 0 would stand for one.
    if (unitId == 0) {
        return;
    }
    engine::Node* layer = getOrderLayer(kUnitLayer);
    if (layer == nullptr) {
        return;
    }
    // A unit already on the field keeps its view and is only moved, so a repeated call for the
    // same id does not add a second one.
    BaseUnit* view = getBaseUnitByID(unitId);
    if (view == nullptr) {
        // The table row decides between two kinds: 1 in `isboss` gives a boss and any other value
        // an enemy. No summon is created here as a player's unit.
        const int kind = tbx::unitdata(baseUnitId).isboss() == 1 ? BaseUnit::kBossKind : BaseUnit::kEnemyKind;
        view = BaseUnit::create(static_cast<int>(baseUnitId), static_cast<int>(unitId), kind);
        if (view == nullptr) {
            return;
        }
        view->initBloodBar();
        layer->addChild(view, 0, static_cast<int>(unitId));
    }
    // Done for new and existing views alike. The place is worked out from the whole tile list,
    // since a unit may cover more than one tile.
    view->setPosition(BattleControl::instance()->positionAt(tiles, false));
    view->setArrowVisible(true);
}
