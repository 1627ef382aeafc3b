#pragma once
// The money tree's panel ("makeMoneyTree"): the next shake's cost and yield,
// the shakes left, the residence bonus and the residence clock, and the sure
// button that shakes, or opens the VIP popup when no shake is left, or the
// not-enough-gems popup. While on screen it follows the money-tree store (its
// numbers, the success effect of a new shake) and the session's resident list
// (the clock). Least form: the labels are kept as the texts they would show;
// the success tips as their texts.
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

    const std::string& getCostGemText() const { return _costGem; }
    const std::string& getGainMoneyText() const { return _gainMoney; }
    const std::string& getRestTimeText() const { return _restTime; }
    const std::string& getGuanDiText() const { return _guanDi; }
    const std::string& getGuanDiNumText() const { return _guanDiNum; }
    const std::string& getMinjuTimeText() const { return _minjuTime; }
    bool isNotEnoughMoneyShown() const { return _notEnoughMoneyShown; }
    int getResidenceSeconds() const { return _residenceSeconds; }
    bool isClockRunning() const;
    int getSureZOrder() const { return _sureZOrder; }
    int getOkWritingZOrder() const { return _okWritingZOrder; }
    const std::vector<std::string>& getSuccessTips() const { return _successTips; }
    int getRockCount() const { return _rocks; }

  private:
    Zov::Connection _shake;
    Zov::Connection _state;
    Zov::Connection _residents;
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
    std::vector<std::string> _successTips;
    int _rocks = 0;
};
