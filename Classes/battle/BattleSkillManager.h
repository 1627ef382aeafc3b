#pragma once
// The presentation of one skill release (action 1010): the rules have
// computed every effect already; this turns their record into a short list
// of steps (the skill's title card, per effect an optional cast animation
// and the effect animation flying to each target, a finish) and plays them
// in turn, holding the action queue under 1010 for the whole skill. A step
// whose animation carries the key flag waits for that animation's key frame
// (SkillActionAnimate), which applies the targets' results to the unit views
// and resumes the list. It decides nothing: every number is the record's.
// Main thread only.
#include <cstdint>
#include <deque>
#include <vector>

#include "SkillRecords.h"
#include "engine/core/Geometry.h"

class AnimateNode;

enum class SkillActionType : int {
    Title = 1,
    Cast = 3,
    Effect = 4,
    Finish = 7,
};

// One presentation step.
struct SkillAction {
    SkillActionType type = SkillActionType::Finish;
    engine::Vec2 point;                       // a tile: the caster's (cast) or the aimed one (effect)
    uint32_t skillEffectId = 0;               // `skilleffect` row (cast, effect)
    uint32_t animationId = 0;                 // `animatedata` row of the title card
    uint32_t unitId = 0;                      // the caster
    uint32_t skillId = 0;                     // `skillbody` row
    bool dark = false;                        // the dark layer (title), the skill is dark (finish)
    std::vector<stEffectSingleData> targets;  // the effect's hit targets
};

class BattleSkillManager {
  public:
    // Plays a skill: a previous one's remaining steps are dropped.
    void runSkill(const stClientSkillEffect& effect);
    void parseSkill(const stClientSkillEffect& effect);
    // Plays steps until one has to wait.
    void executeNextSkillStep();
    // True when the next step must wait for this step's key animation.
    bool runSkillAction(const SkillAction& step);
    bool executeTitleAction(const SkillAction& step);
    bool executeCastAction(const SkillAction& step);
    bool executeEffectAction(const SkillAction& step);
    bool executeFinishAction(const SkillAction& step);

    // Places a node by its animation's placement and adds it to the effect
    // layer its `order` names.
    void showAnimate(uint32_t animationId, AnimateNode* node, uint32_t unitId, const engine::Vec2& tile);
    // Moves a node from one tile to another by its animation's flight.
    void runFlyAction(uint32_t animationId, AnimateNode* node, const engine::Vec2& from,
                      const engine::Vec2& to, float delay);
    // The start delay of one target's effect animation, by the effect's
    // rule (0-5); `origin` is the effect step's tile.
    static float getAniShowAction(uint32_t kind, const engine::Vec2& tile, const engine::Vec2& origin);
    // (x, n - 1 - y): rows counted from the bottom.
    static engine::Vec2 switchToOriginalPoint(const engine::Vec2& tile);

    // Applies one target's results to its unit view (the key frames).
    void executeHarm(const stEffectSingleData& target);
    void stopAndClean() { _steps.clear(); }

    const std::deque<SkillAction>& steps() const { return _steps; }

  private:
    std::deque<SkillAction> _steps;
};
