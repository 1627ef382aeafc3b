#pragma once
// The animation-node kinds of this area: the face-down reward card (OpenCardAnimate) and the castle-war fight
// (CastleWarAnimate). Least forms: each is built and registered; its timeline callbacks grow with the
// feature.
#include "AnimateActionManager.h"
#include "AnimateNode.h"

class OpenCardAnimate : public AnimateNode {
    ZOV_ANIMATE_KIND(OpenCardAnimate, AnimateNode)

  public:
    OpenCardAnimate() = default;
};

class CastleWarAnimate : public AnimateNode {
    ZOV_ANIMATE_KIND(CastleWarAnimate, AnimateNode)

  public:
    CastleWarAnimate() = default;
};

namespace event {

// Adds this area's kinds to the animation-node manager's makers.
void addAnimateKinds(ui::AnimateKinds& kinds);

}  // namespace event
