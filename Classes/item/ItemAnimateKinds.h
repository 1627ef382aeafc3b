#pragma once
// The animation-node kinds of this area: the treasure strengthen effect (StrengthAnimate). Least forms: each
// is built and registered; its timeline callbacks grow with the feature.
#include "AnimateActionManager.h"
#include "AnimateNode.h"

class StrengthAnimate : public AnimateNode {
    ZOV_ANIMATE_KIND(StrengthAnimate, AnimateNode)

  public:
    StrengthAnimate() = default;
};

namespace item {

// Adds this area's kinds to the animation-node manager's makers.
void addAnimateKinds(ui::AnimateKinds& kinds);

}  // namespace item
