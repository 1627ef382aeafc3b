#pragma once
// The listener through which a panel hears that one of its layout's timelines
// has finished: while the panel is on the stage it is the delegate of the
// animation manager the layout reader hung on the panel as its user object.
#include "engine/core/Ref.h"
#include "engine/layout/AnimationManager.h"

class Panel;

class PanelAnimation : public engine::Ref, public engine::AnimationManagerDelegate {
  public:
    explicit PanelAnimation(Panel* owner) : _owner(owner) {}
    ~PanelAnimation() override;

    // The owner's animation manager, or null.
    engine::AnimationManager* GetAnimationMgr() const;
    void Begin();
    void End();

    void completedAnimationSequenceNamed(const char* name) override;

  private:
    Panel* _owner;  // not retained: the panel owns this object
};
