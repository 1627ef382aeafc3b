#pragma once
// ActionManager: ready-made engine action sequences for recurring motions (a
// unit's attack lean, its hit recoil, a popped value, a walking sway,
// blinking, fades, a rising bulletin and message) and the star burst after a
// successful operation. The factor divides the durations of the unit
// motions (callers give at least 1). Every action returned is new and
// autoreleased; the caller runs it on a node of its choice.
#include "Singleton.h"
#include "engine/core/Ref.h"

namespace engine {
class ActionInterval;
class Node;
class ParticleSystemQuad;
}  // namespace engine

class ActionManager : public engine::Ref, public Zov::Singleton<ActionManager> {
  public:
    ActionManager() = default;

    void setFactor(unsigned int factor) { _factor = factor; }
    unsigned int getFactor() const { return _factor; }

    // Skew by (-15, 15) degrees in 0.2 / factor s, then back.
    engine::ActionInterval* getAttackEnymy();
    // Move by (0, -20) with scale by 1.1 in 0.2 / factor s, then both back.
    engine::ActionInterval* getAttackedByEnymy();
    // Scale by 1.3 and back in 0.2 / factor s each, then off the parent.
    engine::ActionInterval* ShowPopedValue();
    // The attack lean, for ever.
    engine::ActionInterval* getWalkAction();
    // Fade out then in, t s each, for ever.
    engine::ActionInterval* getJianBianAction(float t);
    engine::ActionInterval* getFadeOutAction(float t);
    engine::ActionInterval* getFadeInAction(float t);
    // Wait 0.5 s, then rise to (w / 2, h) while fading out, in 2 s.
    engine::ActionInterval* getBulletinAction();
    // Wait 1 s, then rise to (w / 2, 0.9 h) while fading out, in 2 s.
    engine::ActionInterval* getUpMsgAction();
    // The galaxy of stars ("images/particleStars.png"), or null without the picture.
    engine::ParticleSystemQuad* getOpSuccessAnimation();
    void removeParentNode(engine::Node* node);
    // 0 the hit recoil, 100 the walk, 500 the bulletin, 501 the message; else null.
    engine::ActionInterval* getActionById(unsigned int id);

  private:
    float unitDuration() const;
    engine::ActionInterval* risingFade(float wait, float heightFactor);

    unsigned int _factor = 1;
};
