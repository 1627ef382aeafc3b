#pragma once
// The fight-result popup of the castle-war popup queue ("Castle_War_Battle"):
// the fight animation (CastleWarAnimate), each hero's hit points before and
// after in per cent, the sides' totals counting down at the key frame
// "bloodChangAni", the two commanders' names and fighting power, the
// attacker's rewards, and "点击任意位置关闭界面（%d）" counting down from 10
// once a second. It takes every touch; one that ends at a countdown of 4 or
// less closes it, and the countdown past 0 closes it by itself. Closing lets
// the queue go on.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "battle.pb.h"

class CastleWarAnimate;
namespace engine {
class LabelBMFont;
class LabelTTF;
}  // namespace engine

class CastleWarBattleLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarBattleLayer, CCBIPanel)

  public:
    static constexpr int kCountdown = 10;
    static constexpr int kTouchCloses = 4;  // a touch closes from this countdown down
    static constexpr int kRows = 4;
    static constexpr int kNameTag = 1;
    static constexpr int kBeforeTag = 2;
    static constexpr int kAfterTag = 3;
    static constexpr int kWoodRow = 20;
    static constexpr int kResourceRow = 21;
    static constexpr int kScoreRow = 22;
    static constexpr float kRewardStep = 116.0f;
    static constexpr const char* kRewardFont = "HYb9gj.ttf";
    static constexpr float kRewardFontSize = 20.0f;
    static constexpr const char* kFightLayout = "Castle_WarFight";

    // One side's hit points summed over its rows.
    struct Sums {
        double before = 0.0;
        double after = 0.0;
        double maximum = 100.0;
    };

    CastleWarBattleLayer();
    ~CastleWarBattleLayer() override;

    // Takes the open popup or creates one, centred on the top UI layer, then
    // fills it; null when it cannot be built.
    static CastleWarBattleLayer* showCastleWarBattleLayer(const battle::CityBattleAttackRet& message);
    virtual void updateLayer(const battle::CityBattleAttackRet& message);
    // A row: shown, the hero's name (unit id not 0), before and after in per cent.
    void updateInfo(engine::Node* row, unsigned int unitId, double before, double after, double maximum);
    // The attacker's rewards in the byte order of their pictures' names.
    void updateReward(const battle::CityBattleAttackRet& message);
    // The totals' after-percentages count from the before ones in 1 s.
    void bloodChangAni();
    // Once a second: past 0 it closes, else one less.
    void updateTime(float dt);
    // Off its parent, then the queue goes on.
    void closeBattleLayer();

    // The animation node under "fightAniNode".
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;

    CastleWarAnimate* getFightAnimation() const { return _fight; }
    bool isWon() const { return _won; }
    int getCountdown() const { return _countdown; }
    const Sums& getSums(bool own) const { return own ? _mySums : _enemySums; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    battle::CityBattleAttackRet _attackRet;  // the fight shown

  private:
    Sums fillSide(engine::Node* rows, engine::Node* totals,
                  const google::protobuf::RepeatedPtrField<battle::CityBattleAttackRetData>& heroes);

    CastleWarAnimate* _fight = nullptr;  // retained
    bool _won = false;
    int _countdown = kCountdown;
    Sums _mySums;
    Sums _enemySums;
    engine::Node* _leftInfoLayer = nullptr;       // retained
    engine::Node* _rightInfoLayer = nullptr;      // retained
    engine::Node* _leftTeamInfo = nullptr;        // retained
    engine::Node* _rightTeamInfo = nullptr;       // retained
    engine::Node* _reward = nullptr;              // retained
    engine::Node* _fightAniNode = nullptr;        // retained
    engine::LabelTTF* _myName = nullptr;          // retained
    engine::LabelBMFont* _myFight = nullptr;      // retained
    engine::LabelTTF* _enemyName = nullptr;       // retained
    engine::LabelBMFont* _enemyFight = nullptr;   // retained
    engine::LabelTTF* _closeTime = nullptr;       // retained
    engine::LabelTTF* _rewardTipLabel = nullptr;  // retained
    ui::PanelBinding _members;
};
