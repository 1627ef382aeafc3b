#pragma once
// The ring of up to eight attack-direction arrows around a unit. A set of
// arrows is an eight-digit number, the digit of direction d (1 up, then
// clockwise) at 10^(8 - d): 0 no arrow, 1 a single arrow, 2 or more a double
// one. A direction the unit's own set (its `unitdata` `actionType`) has and
// the shown set lacks shows a crossed-out arrow. The arrows are sprites of
// the batch "images/jiantou-a.pkm", a boss's also glow on the batch
// "images/point2.png". The unit view places the layer at (10 - w / 2,
// 10 - h / 2) of its body; positions are in the base geometry's cell.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/nodes/Node.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class UnitArrowLayer : public engine::Node {
  public:
    // Unit kinds (the views' BattleUnitType).
    enum UnitKind : int {
        kPlayerUnit = 1,
        kEnemyUnit = 2,
        kBossUnit = 3,
    };
    // Arrow kinds (UnitArrowType).
    enum ArrowKind : int {
        kSingleArrow = 1,
        kDoubleArrow = 2,
        kRemovedArrow = 4,
    };
    static constexpr float kChangeSeconds = 0.67f;  // the old set's hiding, then the new set's showing
    // The side of the battle field's base cell, in which arrow places are
    // given. A widget of its own, so that screens outside the battle (hero
    // details, line-ups) show a hero's arrows too.
    static constexpr float kBaseCellSide = 160.0f;

    // Autoreleased; null when the arrow batch cannot be made.
    static UnitArrowLayer* create(int unitKind);

    // The digit of a direction (1-8) in a set; 0 outside 1-8.
    static int digitOf(int arrows, int direction);
    // The frame name of an arrow of a unit kind.
    static std::string arrowFrameName(int unitKind, int direction, int arrowKind);
    // The flying sword's start offset from a unit's centre, in the base cell.
    static engine::Vec2 getArrowPosition(int direction);

    // Shows a set at once.
    void setArrowDir(int arrows);
    // The current set hides, and the new one shows 0.67 s later.
    void showDirChangeAni(int arrows);
    int getArrowDir() const { return _arrows; }
    int getOwnArrowDir() const { return _ownArrows; }
    void setOwnArrowDir(int arrows) { _ownArrows = arrows; }
    int getUnitKind() const { return _unitKind; }

    // An arrow's place in the layer.
    engine::Vec2 getArrowPos(int direction) const;
    // The arrow of a direction and kind, made when missing; null when its
    // frame cannot be had ("create Arrow error :NAME").
    engine::Sprite* getOrCreateArrow(int direction, int arrowKind);
    // A boss's glow behind the arrow of a direction.
    engine::Sprite* getOrCreateArrowAniBkg(int direction);
    // Place, mirroring and turn of a direction's arrow.
    void resetArrow(engine::Sprite* arrow, int direction) const;
    void hidenAllArrow();
    void hidenArrowAni();
    void showArrowAni();

    engine::SpriteBatchNode* getArrowBatch() const { return _arrowBatch; }
    engine::SpriteBatchNode* getBackgroundBatch() const { return _backgroundBatch; }

    static engine::FiniteTimeAction* getArrowShowAni();
    static engine::FiniteTimeAction* getArrowHidenAni();
    static engine::FiniteTimeAction* getArrowBkgShowAni();
    static engine::FiniteTimeAction* getArrowBkgHidenAni();

  private:
    UnitArrowLayer() = default;
    bool initWithKind(int unitKind);
    // The kind of arrow a digit of the shown set asks for (1 or 2).
    static int arrowKindOf(int digit) { return digit == 1 ? kSingleArrow : kDoubleArrow; }

    engine::SpriteBatchNode* _arrowBatch = nullptr;       // a child
    engine::SpriteBatchNode* _backgroundBatch = nullptr;  // a child, bosses only
    int _unitKind = 0;
    int _arrows = 0;
    int _ownArrows = 0;
};
