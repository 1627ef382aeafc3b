#pragma once
// The animation-node kinds of this area: the treasure strengthen effect
// (StrengthAnimate, "UI_forge"), whose "shakeBegin" and "shakeEnd" callbacks
// shake the scene and, at the end, unlock the open strengthen panel.
#include <string>

#include "AnimateActionManager.h"
#include "AnimateNode.h"

class StrengthAnimate : public AnimateNode {
    ZOV_ANIMATE_KIND(StrengthAnimate, AnimateNode)

  public:
    static constexpr int kTreasureTag = 998;

    StrengthAnimate() = default;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;
    void shakeBegin();
    void shakeEnd();
};

namespace item {

// Adds this area's kinds to the animation-node manager's makers.
void addAnimateKinds(ui::AnimateKinds& kinds);

}  // namespace item
