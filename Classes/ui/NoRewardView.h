#pragma once
// The zero-income notice ("NoRewards") the top UI layer shows once: a
// countdown of the player's zero-income period, hours (two digits at
// least, not limited to 24), minutes and seconds. It goes when the period
// ends or when it is touched. The time left comes from the player's data
// through ui::UiServices::noRewardMsLeft.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}

class NoRewardView : public CCBIPanel {
    ZOV_PANEL(NoRewardView, CCBIPanel)

  public:
    NoRewardView();

    // The text of a number of seconds: "HH:MM:SS".
    static std::string countdownText(int seconds);

    // Takes the seconds left (rounded up), counts them down once a second
    // and shows the first step at once.
    void onEnter() override;
    // Normal touches again, the countdown stopped.
    void onExit() override;
    void refreshView() override;
    // One second off and shown; with none left, the notice goes.
    void refreshTimeOut(float dt);

    // A touch that begins on the notice is its own; its end closes it.
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    int getSecondsLeft() const { return _seconds; }
    engine::LabelTTF* getTimeoutLabel() const { return _timeout; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::LabelTTF* _timeout = nullptr;  // retained
    int _seconds = 0;
    ui::PanelBinding _members;
};
