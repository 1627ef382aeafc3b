#pragma once
// The animation-node kinds of this area: the reveal of a multi-card recruit result (EleCardAnimateNode).
// Least forms: each is built and registered; its timeline callbacks grow with the feature.
#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "message.pb.h"

class EleCardAnimateNode : public AnimateNode {
    ZOV_ANIMATE_KIND(EleCardAnimateNode, AnimateNode)

  public:
    EleCardAnimateNode() = default;
    // The recruit result whose cards it brings in; its cards' faces grow
    // with the recruit screens.
    void setCardsData(const msg::RecruitRes& result) { _cards = result; }
    const msg::RecruitRes& getCardsData() const { return _cards; }

  private:
    msg::RecruitRes _cards;
};

namespace shop {

// Adds this area's kinds to the animation-node manager's makers.
void addAnimateKinds(ui::AnimateKinds& kinds);

}  // namespace shop
