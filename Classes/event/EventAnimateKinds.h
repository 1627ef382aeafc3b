#pragma once
// The animation-node kinds of this area: the face-down reward card of the
// rob result (OpenCardAnimate, "UI_anducard") and the castle-war fight
// (CastleWarAnimate).
#include <cstdint>
#include <string>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "PanelBinding.h"
#include "battle.pb.h"

namespace engine {
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace engine

class OpenCardAnimate : public AnimateNode {
    ZOV_ANIMATE_KIND(OpenCardAnimate, AnimateNode)

  public:
    OpenCardAnimate();
    ~OpenCardAnimate() override;

    virtual uint32_t getItemId() const { return _itemId; }
    virtual void setItemId(uint32_t id) { _itemId = id; }
    virtual uint32_t getNum() const { return _num; }
    virtual void setNum(uint32_t num) { _num = num; }

    // Keeps the reward; the card draws it when its timeline reaches
    // "replaceCard".
    void updateCard(uint32_t itemId, uint32_t num);
    // Draws the kept reward: its count, picture, quality frame, the mark of
    // type 12 and the crack art of types 12, 15, 21 and 26.
    void updateCard();
    // True when the touch lies inside "itemLevel" and the card is shown.
    bool checkOpenCard(engine::Touch* touch);

    // The crack art hides.
    void onCreate() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "replaceCard"; the base's names next.
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    uint32_t _itemId = 0;
    uint32_t _num = 0;
    engine::Sprite* _defaultSprite = nullptr;  // retained
    engine::Sprite* _itemLevel = nullptr;      // retained
    engine::Node* _iconTip = nullptr;          // retained
    engine::Node* _itemNum = nullptr;          // retained
    engine::Node* _selectIcon = nullptr;       // retained
    engine::Sprite* _lieWenIcon = nullptr;     // retained
    ui::PanelBinding _members;
};

// The fight of the castle war's result popup ("Castle_WarFight"): the
// attacker's heroes in slots 1..4 of "BattleBkgNode" over bar A ("selfBlood"),
// the defender's in slots 5..8 over bar B ("enemyBlood"), both bars falling
// from their before to their after percentage at the key frame
// "BloolAniStart", the buff counters of both teams, and the ending:
// "CWfight_star" goes on to "CWfight_win" or "CWfight_fail".
class CastleWarAnimate : public AnimateNode {
    ZOV_ANIMATE_KIND(CastleWarAnimate, AnimateNode)

  public:
    static constexpr int kSlotsPerSide = 4;
    static constexpr int kBuffKinds = 3;
    static constexpr float kBarSeconds = 2.0f;
    static constexpr const char* kStartSequence = "CWfight_star";
    static constexpr const char* kWinSequence = "CWfight_win";
    static constexpr const char* kFailSequence = "CWfight_fail";

    CastleWarAnimate() = default;
    ~CastleWarAnimate() override;

    void setWon(bool won) { _won = won; }
    bool isWon() const { return _won; }
    // The figures, the bars at their before percentages and the buff counters.
    void updateInfo(const battle::CityBattleAttackRet& message);
    // Both bars run from before to after in 2 s.
    void bloolAniStart();

    // The bars, built over their sprites, which hide.
    void onCreate() override;
    // The start goes on to the ending; the endings stay.
    void completedAnimationSequenceNamed(const char* name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "BloolAniStart"; the base's names next.
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;

    engine::ProgressTimer* getBar(bool attacker) const { return attacker ? _barA : _barB; }
    // Bar A's or B's before and after percentages.
    float getBefore(bool attacker) const { return attacker ? _barABefore : _barBBefore; }
    float getAfter(bool attacker) const { return attacker ? _barAAfter : _barBAfter; }
    engine::Node* getSlots() const { return _battleBkgNode; }
    engine::Node* getBuffs(bool own) const { return own ? _selfBuff : _enemyBuff; }

  private:
    bool _won = false;
    float _barABefore = 0.0f;
    float _barAAfter = 0.0f;
    float _barBBefore = 0.0f;
    float _barBAfter = 0.0f;
    engine::ProgressTimer* _barA = nullptr;  // retained
    engine::ProgressTimer* _barB = nullptr;  // retained
    engine::Node* _battleBkgNode = nullptr;  // retained
    engine::Sprite* _enemyBlood = nullptr;   // retained
    engine::Sprite* _selfBlood = nullptr;    // retained
    engine::Node* _selfBuff = nullptr;       // retained
    engine::Node* _enemyBuff = nullptr;      // retained
};

namespace event {

// Adds this area's kinds to the animation-node manager's makers.
void addAnimateKinds(ui::AnimateKinds& kinds);

}  // namespace event
