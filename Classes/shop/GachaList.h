#pragma once

#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

// The recruit list ("gachaList"): the three recruit kinds with their costs,
// how many draws the player can afford, their locks, the free single draw's
// countdown and the draws left until a guaranteed high-quality hero. Its
// buttons (tags 1 to 3) send the draws or open the confirmation. It redraws
// on the player data's "recruit values changed" while on screen.
class GachaList : public CCBIPanel {
    ZOV_PANEL(GachaList, CCBIPanel)

  public:
    GachaList();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    // The three kinds: jade seals, one draw (free when the countdown is 0)
    // and eleven draws.
    static constexpr int kYuxiKind = 1;
    static constexpr int kSingleKind = 2;
    static constexpr int kElevenKind = 3;
    // A kind button; the sender's tag is the kind.
    void buttonCallback(engine::Ref* sender, unsigned event);
    // Asks the server for the countdown and the counters.
    void getTimeFromServer();
    // Starts the free-recruit countdown from this many seconds; a running
    // countdown is re-armed.
    void startTimeLeft(int seconds);
    // The draws left until a guaranteed hero; the other line at 0.
    void setLeftCritTime(int draws);
    // Holds presses for `delay` seconds, then cleanClickLock; nothing while
    // already held.
    void delayUnLock(float delay);
    // Presses count again and the top UI layer takes input normally.
    void cleanClickLock();
    void showTimeLabel();
    // One second of the countdown.
    void updataTimeLeft(float dt);
    int getGachaType() const { return _gachaType; }
    bool isClickLocked() const { return _clickLock; }
    bool isCounting() const;
    // A layout member by its name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    int _timeLeft = 0;
    int _leftCritTime = 0;

  private:
    void sendRecruit(uint32_t count, uint32_t payKind);
    void openConfirmation(int kind);

    engine::Node* _gachaNum1 = nullptr;  // retained, each
    engine::Node* _gachaNum2 = nullptr;
    engine::Node* _gachaNum3 = nullptr;
    engine::Node* _costLabel1 = nullptr;
    engine::Node* _costLabel2 = nullptr;
    engine::Node* _costLabel3 = nullptr;
    engine::Node* _gachaNumFrame1 = nullptr;
    engine::Node* _gachaNumFrame2 = nullptr;
    engine::Node* _timeLeftLabel = nullptr;
    engine::Node* _timeCatLabel = nullptr;
    engine::Node* _yuxiLock = nullptr;
    engine::Node* _yilianLock = nullptr;
    engine::Node* _shiyiLock = nullptr;
    engine::Node* _labelLayer1 = nullptr;
    engine::Node* _labelLayer2 = nullptr;
    engine::Node* _labelLayerNum = nullptr;
    engine::Node* _purpleLayer = nullptr;
    engine::Node* _orangeLayer = nullptr;
    ui::PanelBinding _members;
    bool _clickLock = false;
    int _gachaType = 0;
    Zov::Connection _recruit;
    Zov::Connection _countdown;
};
