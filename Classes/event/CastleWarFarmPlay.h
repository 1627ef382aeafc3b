#pragma once
// The wood-cutting game ("Castle_War_farm_Play"): a bead swings up and down
// for ever; a tap chops the tree and counts when the bead lies strictly
// inside the target box. Good chops in a row raise the wood per chop and
// every fifth one speeds the bead up (×1.15, at most 2.0). The intro plays
// first; when the spot's time is up the cut wood goes to the server
// (`battle::StopFarm`), whose verdict the end layer shows before the panel
// closes by itself 3 s later. Taps are taken only between the intro's end
// and time-up, and at most one in 0.3 s.
#include <string>

#include "AnimateNode.h"
#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class CastleWarFarmPlay : public CCBIPanel, public AnimateCompletedDelegate {
    ZOV_PANEL(CastleWarFarmPlay, CCBIPanel)

  public:
    static constexpr int kBeadActionTag = 999;
    static constexpr float kBeadSwing = 290.0f;
    static constexpr float kChopLockSeconds = 0.3f;
    static constexpr float kSpeedStep = 1.15f;
    static constexpr float kMaxSpeed = 2.0f;
    static constexpr float kEndStepSeconds = 1.5f;
    static constexpr int kScriptEvent = 53;  // "farmOver"

    CastleWarFarmPlay();
    ~CastleWarFarmPlay() override;

    // The server's verdict on the game arrived: the end layer shows it.
    virtual void endFarmGameAct();
    void endFarmGameActStep1();
    void endFarmGameActStep2();
    // The best cut and its rank figure.
    void refreshFarmRank();
    // One tap: nothing during the intro, after time-up or within the lock.
    void chop();
    void delayUnLock(float seconds);
    void cleanClickLock();
    void startTimeLeft(int seconds);
    void updataTimeLeft(float dt);
    void timeUp();

    using CCBIPanel::completedAnimationSequenceNamed;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override { refreshFarmRank(); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    bool isStarted() const { return _started; }
    bool isClickLocked() const { return _clickLock; }
    int getCutTotal() const { return _cutTotal; }
    int getCombo() const { return _combo; }
    int getHits() const { return _hits; }
    int getTimeLeft() const { return _timeLeft; }
    float getBeadSpeed() const { return _beadSpeed; }
    AnimateNode* getTree() const { return _tree; }
    AnimateNode* getComboNode() const { return _comboNode; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void scoreHit();
    float _beadSpeed = 1.0f;
    AnimateNode* _tree = nullptr;       // retained
    AnimateNode* _lineNode = nullptr;   // retained
    AnimateNode* _comboNode = nullptr;  // retained
    bool _clickLock = false;
    int _timeLeft = 0;
    bool _started = false;
    int _cutTotal = 0;
    int _combo = 0;
    int _hits = 0;
    engine::Sprite* _bead = nullptr;
    engine::Sprite* _beadBox = nullptr;
    engine::Node* _leftTimeLabel = nullptr;
    engine::Node* _currentCutLabel = nullptr;
    engine::Node* _cityMaxCutLabel = nullptr;
    engine::Node* _userMaxCutLabel = nullptr;
    engine::Node* _farmEndLayer = nullptr;
    engine::Node* _endGameTime = nullptr;
    engine::Node* _gameFightLabel = nullptr;
    engine::Node* _rewardNumLabel = nullptr;
    engine::Node* _comboPlace = nullptr;
    engine::Node* _cutTreeNumPlace = nullptr;
    ui::PanelBinding _members;
};
