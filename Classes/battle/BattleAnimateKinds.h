#pragma once
// The battle's animation-node kinds. BattleAnimateNode plays the battle's
// effect layouts (hits, attacks, jumps, target locks, numbers, combos,
// smoke, the boss's entrance and death, the revive phoenix): it binds the
// labels and sprites of its layout by member name and answers the battle's
// key frames, through which a timeline shakes the screen, starts and ends
// bullet time, revives the heroes and sends them off at the boss's repel.
// SkillAnimateNode and SkillActionAnimate are least forms: built and
// registered, growing with the skill presentation.
#include <string>

#include "ActionNode.h"
#include "AnimateActionManager.h"
#include "AnimateNode.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Sprite;
}  // namespace engine

class BattleAnimateNode : public AnimateNode, public ui::AnimateLabels {
    ZOV_ANIMATE_KIND(BattleAnimateNode, AnimateNode)

  public:
    BattleAnimateNode() = default;
    ~BattleAnimateNode() override;

    // Only the node's base update.
    void update(float dt) override;
    // The base entry, then the per-frame update.
    void onEnter() override;
    // Every child goes and every action stops before the base exit.
    void onExit() override;

    // "defaultLable", or null.
    engine::LabelBMFont* getLabelBMFont() override { return _labelBMFont; }
    // Each acts on its label when one is bound.
    void setFntFile(const char* fontFile) override;
    void setBMFontString(const char* text) override;
    void setTTFString(const char* text) override;
    engine::LabelBMFont* getSecondLabelBMFont() const { return _labelBMFont1; }
    engine::LabelTTF* getLabelTTF() const { return _labelTTF; }
    engine::Sprite* getSpriteH() const { return _spriteH; }
    engine::Sprite* getSpriteS() const { return _spriteS; }

    // "defaultLable", "_LabelBMFont1" (bitmap-font labels), "_LabelTTF" (a
    // TTF label), "defaultSpriteH" and "defaultSpriteS" (sprites); a member
    // of the wrong kind is logged as a failed assertion and stays unbound.
    // Other names go to the base.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // The battle's key frames, of this node only: "SkillKeyShakeBegin" (the
    // scene shake 0, 3, 0, 6, 8), "SkillKeyShakeEnd" and "SkillKeyShakeEnd2"
    // (its end), "SkillKeyShakeBegin2" (the battle's shake 3, 20, 20, 0, 0),
    // "BulletTimeBegin", "BulletTimeEnd", "ReliveKeyFrame" (the revive),
    // "SkillKeyFrame" (the heroes' flight at the boss's repel, when the
    // scripts set it), "attack" and "scale" (nothing). The base's names come
    // next; any other resolves to none and the timeline goes on without it.
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;

  private:
    engine::LabelBMFont* _labelBMFont = nullptr;   // retained while bound
    engine::LabelBMFont* _labelBMFont1 = nullptr;  // retained while bound
    engine::LabelTTF* _labelTTF = nullptr;         // retained while bound
    engine::Sprite* _spriteH = nullptr;            // retained while bound
    engine::Sprite* _spriteS = nullptr;            // retained while bound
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
