#pragma once
// The money tree's panel ("makeMoneyTree"): the next shake's cost and yield,
// the shakes left, the residence bonus and the residence clock, and the sure
// button that shakes, or opens the VIP popup when no shake is left, or the
// not-enough-gems popup. While on screen it follows the money-tree store (its
// numbers, the success effect of a new shake) and the session's resident list
// (the clock). Least form: the labels are kept as the texts they would show;
// the success tips are labels of the panel, as the sure button is not bound.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class MakeMoneyTreePanel : public CCBIPanel {
    ZOV_PANEL(MakeMoneyTreePanel, CCBIPanel)

  public:
    static constexpr int kResidenceRows = 5;
    static constexpr int kRaisedSureZOrder = 100;
    static constexpr int kOkWritingZOrder = 101;
    static constexpr int kPopupZOrder = 100;
    // The success tips: labels of this tag in this font.
    static constexpr int kSuccessTipTag = 1810;
    static constexpr const char* kTipFont = "HYb9gj.ttf";

    void onCreate() override;
    // "clickSure" and "clickCancel" of the layout.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    // Entering the scene: asks for the state, shows what is held.
    void refreshView() override;

    void setNotEnoughMoneyVis(bool visible) { _notEnoughMoneyShown = visible; }
    // Starts the residence clock from the first resident's seconds; nothing
    // without residents.
    void startTimeAction();
    void startTimeLeft(int seconds);
    void updataTimeLeft(float dt);
    void updateBaseInfo();
    // The success effect of one more shake.
    void showSuccessWriting();
    void clickSure();
    void clickCancel() { removeFromParent(); }
    void clickSure(engine::Ref* /*sender*/, unsigned /*event*/) { clickSure(); }
    void clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) { clickCancel(); }

    // "%02d:%02d:%02d" of max(seconds, 0), hours not capped.
    static std::string clockText(int seconds);

    bool isClockRunning() const;

  protected:
    // Plays a timeline of the layout ("rock" after a shake).
    virtual void playTimeline(const char* name);

    std::string _costGem;
    std::string _gainMoney;
    std::string _restTime;
    std::string _guanDi;
    std::string _guanDiNum;
    std::string _minjuTime;
    bool _notEnoughMoneyShown = false;
    int _residenceSeconds = 0;
    int _sureZOrder = 0;
    int _okWritingZOrder = 0;

  private:
    Zov::Connection _shake;
    Zov::Connection _state;
    Zov::Connection _residents;
};
