#pragma once
// The bun-eating game ("ChiBaoZi"). It counts its time on a clock of its own
// that the engine's frames advance at real speed whatever the time scale its
// fast taps set (the engine's virtual clock in tests). Main thread.
#include <array>
#include <cstdint>
#include <string>

#include "AnimateNode.h"
#include "CCBIPanel.h"
#include "CCExtSprite.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ControlButton;
class LayerColor;
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace engine

class EatBunsLayer : public CCBIPanel, public CCExtSpriteDelegate, public AnimateCompletedDelegate {
    ZOV_PANEL(EatBunsLayer, CCBIPanel)

  public:
    static constexpr int kTapSound = 1031;
    static constexpr unsigned int kFirstStartRow = 11;
    static constexpr unsigned int kFirstEndRow = 12;
    static constexpr unsigned int kSecondStartRow = 13;
    static constexpr unsigned int kSecondEndRow = 14;
    static constexpr unsigned int kLengthRow = 15;
    static constexpr unsigned int kFullCountRow = 4;
    static constexpr int kCountdownZOrder = 100;
    static constexpr float kIdleReset = 0.5f;
    EatBunsLayer();
    ~EatBunsLayer() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // The meal's state (2171): stores the best count and the share (percent
    // × 100) in the session data, shows them, and opens or closes eating.
    void updateLayerInfo(bool canEat, uint32_t best, uint32_t share);
    void updateLayer();
    void updateProgress();
    void enableEat();
    void disableEat();
    void resetGame();
    // 1 starts a game, 2 closes.
    void press(int tag);
    void ExtSpriteTouchBegin(int id) override;
    void ExtSpriteTouched(int /*id*/) override {}
    using CCBIPanel::completedAnimationSequenceNamed;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;
    // The countdown after a frame: the clock's whole seconds since the reference.
    void countDown();
    void timeUp();
    bool getFromTask() const { return _fromTask; }
    void setFromTask(bool fromTask) { _fromTask = fromTask; }
    int getEnterType() const { return _enterType; }
    void setEnterType(int type) { _enterType = type; }

    int getEaten() const { return _eaten; }
    int getSecondsLeft() const { return _secondsLeft; }
    bool isPlaying() const { return _running; }
    float getTapSpeed() const { return _tapSpeed; }
    uint64_t clockMs() const { return _clockMs; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    AnimateNode* getHint() const { return _hint; }
    AnimateNode* getBun() const { return _bun; }
    AnimateNode* getEater() const { return _eater; }
    // The next meal window's start and end texts, "%s:%s:00", for a server
    // time of `minuteOfDay` minutes after midnight.
    static std::array<std::string, 2> nextWindow(int minuteOfDay);

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    void tick(float dt);
    void updateEatBuns(float dt);
    void showCountdown(const char* timeline);
    void dropCountdown();
    void showLeft();

    engine::LabelTTF* _userMaxEat = nullptr;       // retained
    engine::LabelTTF* _cityMaxEat = nullptr;       // retained
    engine::LabelTTF* _currentEat = nullptr;       // retained
    engine::LabelTTF* _currentEatTitle = nullptr;  // retained
    engine::LabelTTF* _leftTime = nullptr;         // retained
    engine::LabelTTF* _leftTimeTitle = nullptr;    // retained
    engine::LabelTTF* _firstTime = nullptr;        // retained
    engine::LabelTTF* _secondTime = nullptr;       // retained
    engine::LabelTTF* _nextBegin = nullptr;        // retained
    engine::LabelTTF* _nextEnd = nullptr;          // retained
    engine::Sprite* _progressTmp = nullptr;        // retained
    engine::Node* _progressNode = nullptr;         // retained
    engine::Node* _leftBtnNode = nullptr;          // retained
    engine::Node* _rightBtnNode = nullptr;         // retained
    engine::Node* _eatAnimateNode = nullptr;       // retained
    engine::Node* _bunAnimateNode = nullptr;       // retained
    engine::LayerColor* _endLayer = nullptr;       // retained
    engine::ControlButton* _startBtn = nullptr;    // retained
    engine::ControlButton* _closeBtn = nullptr;    // retained
    ui::PanelBinding _members;
    Zov::Connection _mealState;                  // the meal state's arrival, while on screen
    engine::ProgressTimer* _progress = nullptr;  // retained
    std::array<CCExtSprite*, 2> _tapButtons{};   // retained
    AnimateNode* _eater = nullptr;               // retained
    AnimateNode* _bun = nullptr;                 // retained
    AnimateNode* _hint = nullptr;                // retained
    AnimateNode* _countdown = nullptr;           // retained: the last countdown shown
    int _best = 0;
    int _share = 0;
    int _eaten = 0;
    int _fullCount = 0;
    float _tapSpeed = 1.0f;
    bool _hintArmed = false;
    bool _tapped = false;
    uint64_t _lastTapMs = 0;
    int _secondsLeft = 0;
    uint64_t _referenceSecond = 0;
    bool _counting = false;      // the countdown runs from the reference second
    bool _startPending = false;  // it starts on the next frame
    bool _fromTask = false;
    int _enterType = 0;
    bool _running = false;
    bool _reported = false;
    // Real milliseconds since the panel was built, advanced every frame.
    uint64_t _clockMs = 0;
    double _clockRest = 0.0;
};
