/*
 * Draws direction arrows around a unit, coded as one decimal digit per direction. setArrowDir
 * shows a set at once, while showDirChangeAni plays the old set out and, after a delay, the new
 * one in. Both take sprites from a per-direction, per-kind store inside the arrow batch, so
 * sprites are hidden and reused rather than removed. Boss units may also have a second batch of
 * glows that accompany the animations. The current set is held in _arrows, which the delayed step
 * reads when it fires.
 */
#include "UnitArrowLayer.h"

#include "engine/actions/ActionInstants.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/EngineLog.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

namespace {

constexpr unsigned kBatchCapacity = 8;
constexpr int kDirections = 8;
// Kinds must stay below 100, or the tags of neighbouring directions would overlap.
constexpr int kDirectionTagStep = 100;  // an arrow's tag: kind + 100 x direction

// Where a direction's arrow stands in the cell, how it is mirrored and turned.
struct DirectionRow {
    // Position as a fraction of the usable cell, from its lower left corner.
    float x;
    float y;
    bool flipX;
    bool flipY;
    // In degrees, clockwise when positive: the straight picture points up and the diagonal one
    // up-left, so 90 turns them right and up-right.
    float rotation;
};
// Indexed by direction - 1, so callers check the direction first.
constexpr DirectionRow kRows[kDirections] = {
    {0.5f, 1.0f, false, false, 0.0f},    // 1 up
    {1.0f, 1.0f, false, false, 90.0f},   // 2 up-right
    {1.0f, 0.5f, false, false, 90.0f},   // 3 right
    {1.0f, 0.0f, true, true, 0.0f},      // 4 down-right
    {0.5f, 0.0f, false, true, 0.0f},     // 5 down
    {0.0f, 0.0f, false, false, -90.0f},  // 6 down-left
    {0.0f, 0.5f, false, false, -90.0f},  // 7 left
    {0.0f, 1.0f, false, false, 0.0f},    // 8 up-left
};
// The flying sword's start, as a fraction of the cell from the unit's centre.
constexpr float kSwordOffsets[kDirections][2] = {
    {0.0f, 0.5f},  {0.5f, 0.5f},   {0.5f, 0.0f},  {0.5f, -0.5f},
    {0.0f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.0f}, {-0.5f, 0.5f},
};

bool validDirection(int direction) {
    return direction >= 1 && direction <= kDirections;
}

const engine::Size& baseCell() {
    static const engine::Size cell(UnitArrowLayer::kBaseCellSide, UnitArrowLayer::kBaseCellSide);
    return cell;
}

}  // namespace

UnitArrowLayer* UnitArrowLayer::create(int unitKind) {
    auto* layer = new UnitArrowLayer();
    if (!layer->initWithKind(unitKind)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool UnitArrowLayer::initWithKind(int unitKind) {
    if (!engine::Node::init()) {
        return false;
    }
    _unitKind = unitKind;
    _arrowBatch = engine::SpriteBatchNode::create("images/jiantou-a.pkm", kBatchCapacity);
    // The arrow batch is required and its absence fails creation; the glow batch below is
    // optional, and without it getOrCreateArrowAniBkg answers null.
    if (_arrowBatch == nullptr) {
        return false;
    }
    addChild(_arrowBatch);
    if (unitKind == kBossUnit) {
        _backgroundBatch = engine::SpriteBatchNode::create("images/point2.png", kBatchCapacity);
        if (_backgroundBatch != nullptr) {
            addChild(_backgroundBatch);
        }
    }
    return true;
}

// Direction 1 is the leftmost of eight digits and direction 8 the last. For 12000001, direction 2
// divides by ten six times, leaving 12, and answers 2; direction 8 divides none and answers 1. The
// sign is dropped, and an invalid direction reads as 0, no arrow.
int UnitArrowLayer::digitOf(int arrows, int direction) {
    if (!validDirection(direction)) {
        return 0;
    }
    int value = arrows < 0 ? -arrows : arrows;
    for (int i = direction; i < kDirections; ++i) {
        value /= 10;
    }
    return value % 10;
}

// A player's single arrow to the right (3) is "arrow_blue_sig_2.png"; an enemy's removed arrow is
// "arrow_redX.png" in every direction. Unit kinds other than player and enemy take the boss
// pictures, and arrow kinds other than removed and single take the double ones.
std::string UnitArrowLayer::arrowFrameName(int unitKind, int direction, int arrowKind) {
    std::string name = "arrow";
    name += unitKind == kPlayerUnit ? "_blue" : unitKind == kEnemyUnit ? "_red" : "_boss";
    if (arrowKind == kRemovedArrow) {
        return name + "X.png";
    }
    name += arrowKind == kSingleArrow ? "_sig_" : "_dbl_";
    // The straight directions are odd, the diagonals even.
    return name + (direction % 2 == 1 ? "2.png" : "1.png");
}

// An offset from the unit's centre, unlike getArrowPos, which measures from the cell's corner. If
// the cell side were 100, direction 2 would give (60 x 0.5, 60 x 0.5) = (30, 30).
engine::Vec2 UnitArrowLayer::getArrowPosition(int direction) {
    if (!validDirection(direction)) {
        return engine::Vec2(0.0f, 0.0f);
    }
    const engine::Size& cell = baseCell();
    const float* offset = kSwordOffsets[direction - 1];
    return engine::Vec2(static_cast<float>(static_cast<int>(cell.width - 40.0f)) * offset[0],
                        static_cast<float>(static_cast<int>(cell.height - 40.0f)) * offset[1]);
}

// If the cell side were 100, the usable side would be 80 and direction 3 would stand at (80, 40).
// For a boss it becomes (80 + 10) x 2 = 180, giving (180, 90).
engine::Vec2 UnitArrowLayer::getArrowPos(int direction) const {
    if (!validDirection(direction)) {
        return engine::Vec2(0.0f, 0.0f);
    }
    const engine::Size& cell = baseCell();
    float w = static_cast<float>(static_cast<int>(cell.width - 20.0f));
    float h = static_cast<float>(static_cast<int>(cell.height - 20.0f));
    if (_unitKind == kBossUnit) {
        // A boss covers two cells each way.
        w = (w + 10.0f) * 2.0f;
        h = (h + 10.0f) * 2.0f;
    }
    const DirectionRow& row = kRows[direction - 1];
    return engine::Vec2(w * row.x, h * row.y);
}

// Each direction and kind pair has its own sprite, made on first request and then found by tag. A
// reused sprite keeps whatever visibility, scale and rotation it was left with, so callers set
// what they need.
engine::Sprite* UnitArrowLayer::getOrCreateArrow(int direction, int arrowKind) {
    if (!validDirection(direction)) {
        return nullptr;
    }
    const int tag = arrowKind + kDirectionTagStep * direction;
    if (auto* arrow = dynamic_cast<engine::Sprite*>(_arrowBatch->getChildByTag(tag))) {
        return arrow;
    }
    const std::string name = arrowFrameName(_unitKind, direction, arrowKind);
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName(name);
    if (arrow == nullptr) {
        engine::EngineLog::log("create Arrow error :%s", name.c_str());
        return nullptr;
    }
    resetArrow(arrow, direction);
    _arrowBatch->addChild(arrow, 0, tag);
    // A frame of another sheet is refused by the batch: the arrow is not shown.
    return arrow->getParent() == _arrowBatch ? arrow : nullptr;
}

engine::Sprite* UnitArrowLayer::getOrCreateArrowAniBkg(int direction) {
    if (_backgroundBatch == nullptr || !validDirection(direction)) {
        return nullptr;
    }
    if (auto* glow = dynamic_cast<engine::Sprite*>(_backgroundBatch->getChildByTag(direction))) {
        return glow;
    }
    engine::Sprite* glow = engine::Sprite::createWithTexture(_backgroundBatch->getTexture());
    if (glow == nullptr) {
        return nullptr;
    }
    // Placed once at creation; the glow animations change its scale and opacity but not its
    // position.
    glow->setPosition(getArrowPos(direction));
    _backgroundBatch->addChild(glow, 0, direction);
    return glow;
}

void UnitArrowLayer::resetArrow(engine::Sprite* arrow, int direction) const {
    if (arrow == nullptr || !validDirection(direction)) {
        return;
    }
    const DirectionRow& row = kRows[direction - 1];
    arrow->setPosition(getArrowPos(direction));
    arrow->setFlipX(row.flipX);
    arrow->setFlipY(row.flipY);
    arrow->setRotation(row.rotation);
}

void UnitArrowLayer::hidenAllArrow() {
    for (engine::SpriteBatchNode* batch : {_arrowBatch, _backgroundBatch}) {
        if (batch == nullptr) {
            continue;
        }
        for (engine::Node* child : batch->getChildren()) {
            child->setVisible(false);
        }
    }
}

void UnitArrowLayer::setArrowDir(int arrows) {
    _arrows = arrows;
    // A direction whose kind changes uses a different sprite, so the earlier one must be hidden
    // first or both would show.
    hidenAllArrow();
    for (int d = 1; d <= kDirections; ++d) {
        const int shown = digitOf(arrows, d);
        const int own = digitOf(_ownArrows, d);
        if (shown == 0 && own == 0) {
            continue;
        }
        // A direction the unit owns but the new set lacks gets the removed mark: with own arrows
        // 10000000 and a new set of 0, direction 1 shows the X.
        const int kind = shown == 0 ? kRemovedArrow : arrowKindOf(shown);
        if (engine::Sprite* arrow = getOrCreateArrow(d, kind)) {
            arrow->setVisible(true);
            resetArrow(arrow, d);
        }
    }
}

void UnitArrowLayer::showDirChangeAni(int arrows) {
    // The old arrows are played out before _arrows is overwritten, because hidenArrowAni reads
    // them from there. Its delayed showArrowAni runs later and so finds the new set.
    hidenArrowAni();
    _arrows = arrows;
}

void UnitArrowLayer::hidenArrowAni() {
    for (int d = 1; d <= kDirections; ++d) {
        const int shown = digitOf(_arrows, d);
        if (shown == 0) {
            continue;
        }
        if (engine::Sprite* arrow = getOrCreateArrow(d, arrowKindOf(shown))) {
            resetArrow(arrow, d);
            // An unfinished animation would keep changing the same scale and rotation, so it is
            // stopped before the new one starts.
            arrow->stopAllActions();
            arrow->runAction(getArrowHidenAni());
        }
        if (engine::Sprite* glow = getOrCreateArrowAniBkg(d)) {
            glow->stopAllActions();
            glow->setVisible(true);
            glow->setOpacity(0);
            glow->setScale(1.0f);
            glow->runAction(getArrowBkgHidenAni());
        }
    }
    // The delay runs on the layer, not on an arrow, so stopping the arrows' actions does not
    // cancel it. It is started even when the old set is empty, which lets new arrows appear from
    // nothing.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kChangeSeconds), engine::CallFunc::create([this] { showArrowAni(); })}));
}

void UnitArrowLayer::showArrowAni() {
    for (int d = 1; d <= kDirections; ++d) {
        const int shown = digitOf(_arrows, d);
        if (shown == 0) {
            continue;
        }
        if (engine::Sprite* arrow = getOrCreateArrow(d, arrowKindOf(shown))) {
            // Restores the rotation, since the hiding animation leaves an arrow turned by 300
            // degrees.
            resetArrow(arrow, d);
            arrow->stopAllActions();
            // Starts from nothing; the animation's last step brings the scale to 1.
            arrow->setScale(0.0f);
            arrow->setVisible(true);
            arrow->runAction(getArrowShowAni());
        }
        if (engine::Sprite* glow = getOrCreateArrowAniBkg(d)) {
            glow->stopAllActions();
            // The previous animation ended by hiding the glow, so it is made visible again, with
            // zero opacity until the fade begins.
            glow->setVisible(true);
            glow->setOpacity(0);
            glow->setScale(0.0f);
            glow->runAction(getArrowBkgShowAni());
        }
    }
}

// Pops to 1.2, dips to 0.5, pops again and settles at full size, in about 0.8 seconds. A fresh
// action is built on each call because a running action drives a single node.
engine::FiniteTimeAction* UnitArrowLayer::getArrowShowAni() {
    using engine::ScaleTo;
    return engine::Sequence::create({ScaleTo::create(0.166f, 1.2f), ScaleTo::create(0.134f, 0.5f),
                                     ScaleTo::create(0.134f, 1.2f), ScaleTo::create(0.367f, 1.0f)});
}

// Swells for 0.2 seconds, then shrinks to nothing while spinning. The delay in the second branch
// holds the spin back until the shrinking starts, so both branches last 0.67 seconds before the
// arrow is hidden.
engine::FiniteTimeAction* UnitArrowLayer::getArrowHidenAni() {
    using engine::Sequence;
    return Sequence::create(
        {engine::Spawn::create(
             {Sequence::create({engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.47f, 0.0f)}),
              Sequence::create({engine::DelayTime::create(0.2f), engine::RotateBy::create(0.47f, 300.0f)})}),
         engine::Hide::create()});
}

// Scale and fade change direction together: both branches switch after 0.3 seconds and end at
// 0.73, so the glow is brightest at full size.
engine::FiniteTimeAction* UnitArrowLayer::getArrowBkgShowAni() {
    using engine::Sequence;
    return Sequence::create(
        {engine::DelayTime::create(0.033f),
         engine::Spawn::create(
             {Sequence::create({engine::ScaleTo::create(0.3f, 1.0f), engine::ScaleTo::create(0.43f, 0.5f)}),
              Sequence::create({engine::FadeTo::fadeIn(0.3f), engine::FadeTo::fadeOut(0.43f)})}),
         engine::Hide::create()});
}

// Both branches use the same three durations, 0.166 + 0.033 + 0.266 = 0.465 seconds, so the glow
// peaks in size and opacity together and is fully faded when hidden.
engine::FiniteTimeAction* UnitArrowLayer::getArrowBkgHidenAni() {
    using engine::DelayTime;
    using engine::Sequence;
    return Sequence::create(
        {engine::Spawn::create(
             {Sequence::create({engine::ScaleTo::create(0.166f, 1.5f), DelayTime::create(0.033f),
                                engine::ScaleTo::create(0.266f, 1.0f)}),
              Sequence::create({engine::FadeTo::fadeIn(0.166f), DelayTime::create(0.033f),
                                engine::FadeTo::fadeOut(0.266f)})}),
         engine::Hide::create()});
}
