#pragma once
// The death popup of the castle-war popup queue ("Castle_War_dead"): the
// seconds left until the free revival (`Castle_War_settings` row 5), the price
// of an immediate one (row 7 + revivals used × row 8) beside the player's
// diamonds, and two heads whose speech bubbles ("UI_Castlewar_talk") taunt
// from `Castle_War_talking`. The revival requests (`battle::
// CityBattlePlayerRelive`, type 1 free at the end of the countdown, 2 paid)
// go out at most once in 4 s each, on an injectable clock of whole seconds;
// the server's acceptance closes the popup through the queue's `relive`. A
// tapped head speaks at most once in 2 s of the director's clock.
#include <cstdint>
#include <optional>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class LabelAnimateNode;
namespace engine {
class ControlButton;
class LabelTTF;
}  // namespace engine

class CastleWarDeadLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarDeadLayer, CCBIPanel)

  public:
    static constexpr int kReviveSecondsRow = 5;
    static constexpr int kBasePriceRow = 7;
    static constexpr int kPriceStepRow = 8;
    static constexpr int kTauntCountRow = 26;
    static constexpr int kMaxTauntId = 27;
    static constexpr uint32_t kFreeRevive = 1;
    static constexpr uint32_t kPaidRevive = 2;
    static constexpr int kLeftHeadTag = 2;
    static constexpr double kHeadTapSeconds = 2.0;
    static constexpr float kTauntSeconds = 1.5f;
    static constexpr const char* kBubbleLayout = "UI_Castlewar_talk";

    // Whole seconds since the epoch.
    using SecondsClock = int64_t (*)();
    // The clock the revival throttles read; null puts the system clock back.
    static void setSecondsClock(SecondsClock clock);

    CastleWarDeadLayer();
    ~CastleWarDeadLayer() override;

    // Takes the open popup or creates one, centred on the top UI layer (a new
    // countdown when it was put up now), then refills it; null when it cannot
    // be built.
    static CastleWarDeadLayer* showCastleWarDeadLayer();
    // Starts the revive countdown.
    virtual void resetDeadTime();
    // The price, the diamonds and the seconds left.
    virtual void updateLayer();
    // The end of the countdown: off its parent, then the queue goes on.
    void closeDeadLayer();

    // The immediate revival: refused without enough diamonds, else one paid
    // request unless one went out in the last 3 s.
    void buttonCallback(engine::Ref* sender, unsigned event);
    // A head tapped: its bubble speaks unless a tap spoke less than 2 s ago.
    void headClick(engine::Ref* sender, unsigned event);
    // Once a second: the countdown, the free request and close at 0, the bubbles.
    void updateTime(float dt);
    void showTalkTip(bool left);
    void updateTalkTip();

    // The price of an immediate revival now.
    static int64_t revivePrice();
    // The taunt row for a draw r in [0, 1) of N texts: int(r × N) within 1..27.
    static int tauntId(float r, int count);

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    int getSecondsLeft() const { return _secondsLeft; }
    LabelAnimateNode* getBubble(bool left) const { return left ? _leftBubble : _rightBubble; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    static int64_t now();

    int _secondsLeft = 0;
    int64_t _lastPaidRequest = 0;
    int64_t _lastFreeRequest = 0;
    int _leftTalkTicks = 0;
    int _rightTalkTicks = 0;
    // The director's time of the last tap that spoke; none before the first.
    std::optional<double> _lastHeadTap;
    LabelAnimateNode* _leftBubble = nullptr;     // retained
    LabelAnimateNode* _rightBubble = nullptr;    // retained
    engine::LabelTTF* _waitTime = nullptr;       // retained
    engine::LabelTTF* _castLabel = nullptr;      // retained
    engine::LabelTTF* _totalLabel = nullptr;     // retained
    engine::ControlButton* _leftBtn = nullptr;   // retained
    engine::ControlButton* _rightBtn = nullptr;  // retained
    ui::PanelBinding _members;
};
