#pragma once
// The pulsing marker of one tile of a skill's target area: kind 1 the
// player's side ("ourtarget.png"), 2 the enemies' side ("enemytarget.png"),
// 3 a warning ("readytarget.png"), frames of the frame cache. The battle
// scene makes three per tile on its skill-area layer and lights the ones a
// skill hits; a boss's warning keeps its markers lit until it is cleared.
#include "engine/sprites/Sprite.h"

namespace engine {
class ActionInterval;
}

class SkillAreaAni : public engine::Sprite {
  public:
    enum Kind : int {
        kOwnKind = 1,
        kEnemyKind = 2,
        kWarningKind = 3,
    };

    // Autoreleased; null for a kind other than 1-3 or a frame the cache lacks.
    static SkillAreaAni* create(int kind);

    // Starts the kind's pulse afresh, repeated for ever.
    void runAnimate();
    // One round of the kind's pulse (new, autoreleased).
    engine::ActionInterval* getAnimateAction() const;
    bool getBossWarning() const { return _bossWarning; }
    void setBossWarning(bool warning) { _bossWarning = warning; }
    int getKind() const { return _kind; }

  private:
    SkillAreaAni() = default;

    bool _bossWarning = false;
    int _kind = 0;
};
