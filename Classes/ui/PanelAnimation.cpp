/*
 * Begin and End set and clear this object as the delegate through which finished timelines reach
 * the owning panel.
 */
#include "PanelAnimation.h"

#include "Panel.h"

PanelAnimation::~PanelAnimation() {
    _owner = nullptr;
}

engine::AnimationManager* PanelAnimation::GetAnimationMgr() const {
    if (_owner == nullptr) {
        return nullptr;
    }
    // A user object of another type also gives null, and then Begin and End do nothing.
    return dynamic_cast<engine::AnimationManager*>(_owner->getUserObject());
}

void PanelAnimation::Begin() {
    if (engine::AnimationManager* manager = GetAnimationMgr()) {
        manager->setDelegate(this);
    }
}

void PanelAnimation::End() {
    if (engine::AnimationManager* manager = GetAnimationMgr()) {
        manager->setDelegate(nullptr);
    }
}

void PanelAnimation::completedAnimationSequenceNamed(const char* name) {
    if (_owner != nullptr) {
        _owner->onCCBAnimationDone(name != nullptr ? name : "");
    }
}
