#pragma once
// The per-frame driver of the session and of the game's other per-frame work.
// It is never added to a scene: its constructor enters it by hand, so it
// counts as running and its update is scheduled every frame whatever scene is
// shown. It belongs to the shell because it calls into every area: the
// session, the panel registry, resources, sound, the battle and castle war.
#include "engine/nodes/Node.h"

class UpdateNode : public engine::Node {
  public:
    static UpdateNode* create();
    ~UpdateNode() override;

    // The steps in their fixed order (see Classes/app/shell/README.md).
    void update(float dt) override;

    // The pause at the end of each frame (1 ms; tests set 0).
    static void setFrameSleepUs(unsigned us);

  protected:
    UpdateNode();

    // The steps of another area, one call each; a test subclass may watch them.
    virtual void runPanels();
    virtual void runResources();
    virtual void runSound();
    virtual void runBattleScene();
    virtual void runBattle(float dt);
    virtual void runCastleWar(float dt);
};
