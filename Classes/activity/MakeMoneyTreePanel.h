#pragma once
// The money tree's panel ("makeMoneyTree"): the next shake's cost and yield,
// the shakes left, the residence bonus and the residence clock, and the sure
// button that shakes, or opens the VIP popup when no shake is left, or the
// not-enough-gems popup. While on screen it follows the money-tree store (its
// numbers, and the success tip of a new shake rising from the sure button)
// and the session's resident list (the clock). The clock is one engine timer
// of the panel, gone with it.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ControlButton;
class LabelTTF;
}  // namespace engine

class MakeMoneyTreePanel : public CCBIPanel {
    ZOV_PANEL(MakeMoneyTreePanel, CCBIPanel)

  public:
    static constexpr int kResidenceRows = 5;
    static constexpr int kRaisedSureZOrder = 100;
    static constexpr int kOkWritingZOrder = 101;
    static constexpr int kPopupZOrder = 100;
    // The success tip: a label of this tag under the sure button.
    static constexpr int kSuccessTipTag = 1810;
    static constexpr const char* kTipFont = "HYb9gj.ttf";
    static constexpr float kTipFontSize = 27.0f;
    static constexpr float kTipRise = 100.0f;
    static constexpr float kTipRiseSeconds = 2.0f;
    static constexpr float kTipFadeSeconds = 1.0f;

    // Lists the layout members (where their types are whole).
    MakeMoneyTreePanel();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "clickSure" and "clickCancel".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Once, before it enters the scene: the bonus line and the clock.
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    // Entering the scene: every touch kept (until it leaves), the state asked
    // for, the numbers held so far shown.
    void refreshView() override;

    void setNotEnoughMoneyVis(bool visible);
    // Starts the residence clock from the first resident's seconds; nothing
    // without residents.
    void startTimeAction();
    void startTimeLeft(int seconds);
    void updataTimeLeft(float dt);
    void updateBaseInfo();
    // The success effect of the shake just made, which yielded `gain`.
    void showSuccessWriting(int gain);
    void clickSure();
    void clickCancel() { removeFromParent(); }
    void clickSure(engine::Ref* /*sender*/, unsigned /*event*/) { clickSure(); }
    void clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) { clickCancel(); }

    // "%02d:%02d:%02d" of max(seconds, 0), hours not capped.
    static std::string clockText(int seconds);
    bool isClockRunning() const;
    // A layout member by its name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _costGem = nullptr;         // retained
    engine::LabelTTF* _gainMoney = nullptr;       // retained
    engine::LabelTTF* _restTime = nullptr;        // retained
    engine::ControlButton* _sureBtn = nullptr;    // retained
    engine::LabelTTF* _notEnoughMoney = nullptr;  // retained
    engine::LabelTTF* _OKWriting = nullptr;       // retained
    engine::LabelTTF* _guanDiLabel = nullptr;     // retained
    engine::LabelTTF* _guanDiNumLabel = nullptr;  // retained
    engine::LabelTTF* _minjuTimeLabel = nullptr;  // retained
    ui::PanelBinding _members;                    // the layout members above, by name
    int _residenceSeconds = 0;
    Zov::Connection _shake;
    Zov::Connection _state;
    Zov::Connection _residents;
};
