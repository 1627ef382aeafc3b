#pragma once
// Plays a sprite-frame animation on a sprite. Its duration is the
// animation's one-loop duration times its loops. Frame i is shown once the
// time within the current loop reaches the sum of the delays before it (the
// first frame at once); every loop starts again from the first frame, and
// the last update shows the last frame. With the animation's
// restoreOriginalFrame the sprite gets back the frame it showed before when
// the action stops. Targets that are not sprites are left alone.
#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
  public:
    // Null (logged) without an animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* copy() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;

    Animation* getAnimation() const { return m_animation; }

  private:
    explicit Animate(Animation* animation);

    Animation* m_animation;  // retained
    std::vector<float> m_splitTimes;
    size_t m_nextFrame = 0;
    unsigned m_executedLoops = 0;
    SpriteFrame* m_originalFrame = nullptr;  // retained while running
};

}  // namespace engine
