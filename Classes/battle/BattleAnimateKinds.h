#pragma once
// The battle's animation-node kinds: BattleAnimateNode (battle-unit effects
// with a bitmap-font and a TTF label), SkillAnimateNode and
// SkillActionAnimate. Least forms: built and registered; their timeline
// callbacks grow with the battle. A battle animation's own key frames call
// what its creator hands it for their names (`setKeyFrameCallback`).
#include <functional>
#include <map>
#include <string>

#include "ActionNode.h"
#include "AnimateActionManager.h"
#include "AnimateNode.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
}  // namespace engine

class BattleAnimateNode : public AnimateNode, public ui::AnimateLabels {
    ZOV_ANIMATE_KIND(BattleAnimateNode, AnimateNode)

  public:
    BattleAnimateNode() = default;
    // The bound bitmap-font label, or null.
    engine::LabelBMFont* getLabelBMFont() override { return _labelBMFont; }
    // Each acts on its label when one is bound.
    void setFntFile(const char* fontFile) override;
    void setBMFontString(const char* text) override;
    void setTTFString(const char* text) override;

    // The call of a key frame of this node's timelines, by its selector name;
    // a key frame without one does nothing.
    void setKeyFrameCallback(const std::string& name, std::function<void()> callback) {
        _keyFrames[name] = std::move(callback);
    }
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;

  private:
    std::map<std::string, std::function<void()>> _keyFrames;
    engine::LabelBMFont* _labelBMFont = nullptr;  // bound by the battle's layouts as they grow
    engine::LabelTTF* _labelTTF = nullptr;
};

class SkillAnimateNode : public AnimateNode {
    ZOV_ANIMATE_KIND(SkillAnimateNode, AnimateNode)

  public:
    SkillAnimateNode() = default;
};

class SkillActionAnimate : public AnimateNode {
    ZOV_ANIMATE_KIND(SkillActionAnimate, AnimateNode)

  public:
    SkillActionAnimate() = default;
};

namespace battle {

// Adds the battle's kinds to the animation-node manager's makers.
void addAnimateKinds(ui::AnimateKinds& kinds);

}  // namespace battle
