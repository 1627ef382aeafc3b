#pragma once
// A sprite that flies, once on the stage, to its destination in its
// duration and then leaves its parent (with cleanup). Made from a frame of
// the sprite-frame cache, turned to -90 degrees. Main thread only.
#include <string>

#include "engine/sprites/Sprite.h"

class FlyObeject : public engine::Sprite {
  public:
    // A new, autoreleased sprite of the frame; null when the frame is missing.
    static FlyObeject* createFlyObeject(const std::string& frameName);

    void setDstPosition(const engine::Vec2& position) { _destination = position; }
    void setDuration(float seconds) { _duration = seconds; }

    // Starts the flight, then enters as a sprite does.
    void onEnter() override;
    // For a callback action: with a node, the flying sprite leaves its parent.
    void callBackFunc(engine::Node* node);

  protected:
    FlyObeject() = default;

  private:
    engine::Vec2 _destination;
    float _duration = 0.0f;
};
