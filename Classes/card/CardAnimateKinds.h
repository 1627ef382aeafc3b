#pragma once
// The animation-node kinds of this area: the recruited card effect (CardAnimateNode) and the bond effect
// (RelationAnimate). Least forms: each is built and registered; its timeline callbacks grow with the feature.
#include <cstdint>
#include <vector>

#include "AnimateActionManager.h"
#include "AnimateNode.h"

class CardAnimateNode : public AnimateNode {
    ZOV_ANIMATE_KIND(CardAnimateNode, AnimateNode)

  public:
    CardAnimateNode() = default;
};

// The bond popup of a battle's start. Least form: it keeps the heroes and
// the bond count it is filled with.
class RelationAnimate : public AnimateNode {
    ZOV_ANIMATE_KIND(RelationAnimate, AnimateNode)

  public:
    RelationAnimate() = default;

    // The heroes whose bonds are active and the number of bonds.
    void updateRelation(const std::vector<uint32_t>& heroes, uint32_t count) {
        _heroes = heroes;
        _count = count;
    }
    const std::vector<uint32_t>& getHeroes() const { return _heroes; }
    uint32_t getCount() const { return _count; }

  private:
    std::vector<uint32_t> _heroes;
    uint32_t _count = 0;
};

namespace card {

// Adds this area's kinds to the animation-node manager's makers.
void addAnimateKinds(ui::AnimateKinds& kinds);

}  // namespace card
