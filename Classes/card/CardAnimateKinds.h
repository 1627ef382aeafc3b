#pragma once
// The animation-node kinds of this area: the recruited card effect (CardAnimateNode) and the bond effect
// (RelationAnimate). Least forms: each is built and registered; its timeline callbacks grow with the feature.
#include "AnimateActionManager.h"
#include "AnimateNode.h"

class CardAnimateNode : public AnimateNode {
    ZOV_ANIMATE_KIND(CardAnimateNode, AnimateNode)

  public:
    CardAnimateNode() = default;
};

class RelationAnimate : public AnimateNode {
    ZOV_ANIMATE_KIND(RelationAnimate, AnimateNode)

  public:
    RelationAnimate() = default;
};

namespace card {

// Adds this area's kinds to the animation-node manager's makers.
void addAnimateKinds(ui::AnimateKinds& kinds);

}  // namespace card
