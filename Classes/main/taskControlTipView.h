#pragma once
// The tip of a feature the server forbids, and of the account-ban notice, shown
// on the top UI layer (tag 88888, one at most): the server's text and, while
// the forbid runs, a countdown to its end that closes the tip when it passes
// zero. It takes every touch while it is on screen.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}

class taskControlTipView : public CCBIPanel {
    ZOV_PANEL(taskControlTipView, CCBIPanel)

  public:
    // The kinds of tip `setTips` takes.
    static constexpr int kRunningForbid = 0;  // time: the forbid's end in server seconds
    static constexpr int kEndedForbid = 1;    // no countdown
    static constexpr int kBanNotice = 3;      // time: the seconds left

    taskControlTipView();

    // Fills the tip; the first countdown text comes one second later.
    virtual void setTips(std::string tips, uint64_t time, int type);
    // The close button; nothing is sent.
    void buttonCallback(engine::Ref* sender, unsigned event);
    // One second of the countdown.
    void refreshTimeOut();

    void onEnter() override;
    void onExit() override;
    void refreshView() override {}

    virtual uint64_t getControlTime() const { return _controlTime; }
    virtual void setControlTime(uint64_t time) { _controlTime = time; }
    int32_t getSecondsLeft() const { return _secondsLeft; }

    // "HH:MM:SS", the hours as wide as they need; negative seconds count as 0.
    static std::string countdownText(int64_t seconds);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    void step(float) { refreshTimeOut(); }
    void leave();

    int32_t _secondsLeft = 0;
    uint64_t _controlTime = 0;
    engine::LabelTTF* _tip = nullptr;         // retained
    engine::LabelTTF* _timeout = nullptr;     // retained
    engine::LabelTTF* _timeoutTip = nullptr;  // retained
    engine::LabelTTF* _title = nullptr;       // retained
    ui::PanelBinding _members;
};
