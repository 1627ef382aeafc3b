#pragma once
// The battle's animation-node kinds. BattleAnimateNode plays the battle's
// effect layouts (hits, attacks, jumps, target locks, numbers, combos,
// smoke, the boss's entrance and death, the revive phoenix): it binds the
// labels and sprites of its layout by member name and answers the battle's
// key frames, through which a timeline shakes the screen, starts and ends
// bullet time, revives the heroes and sends them off at the boss's repel.
// SkillActionAnimate (below) plays a skill's steps; SkillAnimateNode the
// recruit reveal.
#include <string>
#include <vector>

#include "ActionNode.h"
#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "SkillRecords.h"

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

// The node of the recruit reveal: its key frame "playEffectCallback2" adds
// the quality shine "cardtoys_shine" above quality 3 (the timeline the
// `unitquality` row's `gachaEffect` names) and plays one of the hero's
// `normalVoice` lines, drawn from the view's generator; the shakes' key
// frames act on the battle's shake, the others do nothing.
class SkillAnimateNode : public AnimateNode, public ui::AnimateLabels {
    ZOV_ANIMATE_KIND(SkillAnimateNode, AnimateNode)

  public:
    SkillAnimateNode() = default;
    ~SkillAnimateNode() override;

    virtual int getCardBaseId() const { return _cardBaseId; }
    virtual void setCardBaseId(int baseId) { _cardBaseId = baseId; }
    void setCardType(int quality) { _cardType = quality; }
    int getCardType() const { return _cardType; }

    engine::LabelBMFont* getLabelBMFont() override { return _labelBMFont; }
    void setFntFile(const char* fontFile) override;
    void setBMFontString(const char* text) override;
    void setTTFString(const char* text) override;

    void playEffectCallback2();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;

  private:
    engine::LabelBMFont* _labelBMFont = nullptr;   // retained while bound
    engine::LabelBMFont* _labelBMFont1 = nullptr;  // retained while bound
    engine::LabelTTF* _labelTTF = nullptr;         // retained while bound
    int _cardType = 0;
    int _cardBaseId = 0;
};

// The node of a skill's title card, cast animation and effect animation.
// It binds the battle node's labels and sprites and answers the skill's key
// frames: "SkillKeyFrame" applies its targets' results to the unit views and
// plays their hurt, "SkillKeyHitFrame" plays the hit animation on them,
// "enemySummon" applies the results of every target (a summon lands on an
// empty tile too), the shakes and bullet time. The one node of a step that
// carries the key flag resumes the skill's step list exactly once: at its
// first "SkillKeyFrame" or "enemySummon", or else when its timeline ends.
class SkillActionAnimate : public BattleAnimateNode {
    ZOV_ANIMATE_KIND(SkillActionAnimate, BattleAnimateNode)

  public:
    SkillActionAnimate() = default;

    virtual float getShakeTime() const { return _shakeTime; }
    virtual void setShakeTime(float seconds) { _shakeTime = seconds; }
    virtual float getSummonTime() const { return _summonTime; }
    virtual void setSummonTime(float seconds) { _summonTime = seconds; }
    virtual bool getKeyAnimate() const { return _keyAnimate; }
    virtual void setKeyAnimate(bool key) { _keyAnimate = key; }

    // The hit animation and the targets this node applies.
    void setHitInfo(int hitAnimationId, const stEffectSingleData& target);
    void setHitInfo(int hitAnimationId, const std::vector<stEffectSingleData>& targets);
    int getHitAnimationId() const { return _hitAnimationId; }
    const std::vector<stEffectSingleData>& getHitTargets() const { return _targets; }

    void executeHarm();
    void executeHit();
    void executeSummon();

    // A timeline's end resumes the skill when no key frame did.
    void completedAnimationSequenceNamed(const char* name) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;

  private:
    // Clears the key flag and resumes the skill's steps, once.
    void resumeSkill();

    bool _keyAnimate = false;
    float _shakeTime = 3.0f;
    float _summonTime = 0.0f;
    int _hitAnimationId = 0;
    std::vector<stEffectSingleData> _targets;
};

namespace battle {

// Adds the battle's kinds to the animation-node manager's makers.
void addAnimateKinds(ui::AnimateKinds& kinds);

}  // namespace battle
