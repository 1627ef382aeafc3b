#pragma once
// A hero's skill button on the battle HUD (layout "SkillCell"): the hero's
// portrait in its quality frame, a rage bar filling towards the cost of the
// hero's active skill, the rage still missing and the full-rage effects.
// Tapping a player button opens the skill's information on the HUD and
// previews its area; tapping it again closes it; a fallen hero's button
// shakes ("skilldead"). It only shows the rules' energy, never changes it.
#include <cstdint>
#include <string>

#include "AnimateNode.h"
#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace engine

class BattleSkillCell : public CCBIPanel, public AnimateCompletedDelegate {
    ZOV_PANEL(BattleSkillCell, CCBIPanel)

  public:
    // The full-rage effects' places: on the button, and in "effectNode".
    static constexpr float kEffectX = 121.0f;
    static constexpr float kEffectY = 35.0f;
    static constexpr float kEffectBX = 78.0f;
    static constexpr float kEffectBY = 135.0f;
    static constexpr float kBarSeconds = 0.5f;
    static constexpr int kReadySound = 1105;

    BattleSkillCell();
    ~BattleSkillCell() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    // The end of the fallen hero's shake: the button back where it was.
    using CCBIPanel::completedAnimationSequenceNamed;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;

    virtual bool getEnable() const { return _enabled; }
    virtual void setEnable(bool on) { _enabled = on; }
    virtual bool getIsEnemy() const { return _isEnemy; }
    virtual void setIsEnemy(bool on) { _isEnemy = on; }

    // Shows a hero's skill: both kept, then the look and the missing rage.
    void updateCell(int skillId, int unitId);
    // Portrait, frame and gray state from the battle's unit.
    void updateCell();
    // A new rage value, the bar running to it over 0.5 s (jump: from the
    // new value, so without a visible fill); kept at most at the cost.
    virtual void setPower(uint32_t power, bool jump);
    // A value shown at once, not capped.
    void resetPower(uint32_t power);
    void clearCell();
    void setGray(bool gray);
    bool canReleaseSkill() const;
    void setCellSelect(bool on) { _selected = on; }
    bool getCellSelect() const { return _selected; }
    void powerCallBack();
    void updatePowerTip();
    // Closes this button's information on the HUD.
    void hidenSkillInfo();

    uint32_t getSkillId() const { return _skillId; }
    uint32_t getUnitId() const { return _unitId; }
    uint32_t getPower() const { return _power; }
    int getSlotIndex() const { return _slotIndex; }
    void setSlotIndex(int slot) { _slotIndex = slot; }
    engine::ProgressTimer* getPowerBar() const { return _bar; }
    AnimateNode* getFullEffect() const { return _fullEffect; }
    AnimateNode* getFullEffectB() const { return _fullEffectB; }
    bool getSkillCached() const { return _skillCached; }
    // The skill's `angerCost`, read afresh.
    uint32_t angerCost() const;

  private:
    void removeFullEffects();
    void playDeadShake();

    engine::Sprite* _goldBorder = nullptr;   // retained
    engine::Sprite* _heroImage = nullptr;    // retained
    engine::Sprite* _leaderIcon = nullptr;   // retained
    engine::Node* _effectNode = nullptr;     // retained
    engine::Sprite* _skillCircle = nullptr;  // retained
    engine::Sprite* _skillBar = nullptr;     // retained
    engine::LabelTTF* _powerNum = nullptr;   // retained
    engine::LabelTTF* _castTip = nullptr;    // retained
    ui::PanelBinding _members;

    bool _enabled = false;
    bool _isEnemy = false;
    uint32_t _skillId = 0;
    uint32_t _unitId = 0;
    int _slotIndex = 0;
    uint32_t _power = 0;
    engine::ProgressTimer* _bar = nullptr;  // retained
    AnimateNode* _fullEffect = nullptr;     // retained
    AnimateNode* _fullEffectB = nullptr;    // retained
    bool _selected = false;
    bool _skillCached = false;
};
