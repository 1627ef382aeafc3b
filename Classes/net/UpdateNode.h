#pragma once
// The per-frame driver of the session and of the game's other per-frame work. It
// is never added to a scene: its constructor enters it by hand, so it counts as
// running and its update is scheduled every frame whatever scene is shown.
#include "engine/nodes/Node.h"

class UpdateNode : public engine::Node {
  public:
    static UpdateNode* create();
    ~UpdateNode() override;

    void update(float dt) override;

    // The pause at the end of each frame (1 ms; tests set 0).
    static void setFrameSleepUs(unsigned us);

  protected:
    UpdateNode();
};
