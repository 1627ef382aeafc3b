#pragma once
// The gift panels: the timed free gift ("Get_CaiWenJi"), the seven-day login
// reward ("sevenDaysGiftGet"), the first top-up gift ("chargeFirstGiftGet")
// and the hero-recruit event's missions view. Each reads the session data and
// the tables again at every refresh; the timed gift and the missions view
// follow their session signals while on screen.
#include <cstdint>
#include <string>

#include "AnimateNode.h"
#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace engine

class HeroHeader;

// The timed free gift: the current step's picture, its countdown or the
// collect controls; collecting opens the reward grid popup as its child.
class GiveRewardPanel : public CCBIPanel {
    ZOV_PANEL(GiveRewardPanel, CCBIPanel)

  public:
    static constexpr int kPopupZOrder = 1000;
    static constexpr int kGiftSound = 1012;
    static constexpr uint64_t kGiftType = 100;

    GiveRewardPanel();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback": tags 0 and 1 close, 2 collects.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Entering: one refresh, every touch kept, a refresh every second.
    void onEnter() override;
    void onExit() override;
    void refreshView() override { updateBaseInfo(); }
    // The step's picture and its countdown or collect controls; the panel
    // closes once every step is collected.
    void updateBaseInfo();
    void tick(float /*dt*/) { updateBaseInfo(); }
    void buttonCallback(engine::Ref* sender, unsigned event);
    // Tag 2: the reward grid popup for the current step.
    void clickGain();

    // "%02d:%02d:%02d" of the seconds left, hours uncapped; 0 and less show zeros.
    static std::string leftText(int64_t seconds);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _backSprite = nullptr;
    engine::LabelTTF* _cangetLabel = nullptr;
    engine::LabelTTF* _getLabel = nullptr;
    engine::LabelTTF* _time = nullptr;
    engine::LabelTTF* _timeLabel = nullptr;
    engine::LabelTTF* _okLabel = nullptr;
    engine::ControlButton* _okBtn = nullptr;
    engine::ControlButton* _getBtn = nullptr;
    ui::PanelBinding _members;
    Zov::Connection _gift;
};

// The seven-day login reward: the seven days' rewards, the collected marks,
// the pointer on the due day, and the collect tap, which sends 2176 once.
class LoginRewardPanel : public CCBIPanel, public AnimateCompletedDelegate {
    ZOV_PANEL(LoginRewardPanel, CCBIPanel)

  public:
    static constexpr int kDays = 7;
    static constexpr int kMarkZOrder = 100;
    static constexpr int kPointerTag = 100;
    static constexpr int kGainSound = 1012;

    LoginRewardPanel();
    ~LoginRewardPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "clickGain".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    // The rewards, the pointer, every touch kept, the membership line.
    void refreshView() override;
    void updateBaseInfo();
    void updateAnimateInfo();
    void clickGain();
    void clickGain(engine::Ref* /*sender*/, unsigned /*event*/) { clickGain(); }
    // The pointer's "done" closes the panel.
    using CCBIPanel::completedAnimationSequenceNamed;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;

    HeroHeader* getHeader(int day) const { return day >= 1 && day <= kDays ? _headers[day - 1] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _adjust[kDays] = {};
    engine::LabelTTF* _item[kDays] = {};
    engine::Sprite* _finishImg[kDays] = {};
    engine::Node* _vipNode = nullptr;
    engine::Node* _vipTagSpNode = nullptr;
    engine::Node* _sVipTagSpNode = nullptr;
    engine::LabelTTF* _vipGetNumLabel = nullptr;
    engine::Sprite* _vipGetIconSp = nullptr;
    ui::PanelBinding _members;
    HeroHeader* _headers[kDays] = {};  // retained
};

// The first top-up gift: up to four of the gift table's items and the button
// that closes it, after which a VIP level-up that waited behind it shows.
class GainFirstConsumeReward : public CCBIPanel {
    ZOV_PANEL(GainFirstConsumeReward, CCBIPanel)

  public:
    static constexpr int kSlots = 4;
    static constexpr int kGainSound = 1012;

    GainFirstConsumeReward();
    ~GainFirstConsumeReward() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "clickGain".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override { updateBaseInfo(); }
    void updateBaseInfo();
    void clickGain();
    void clickGain(engine::Ref* /*sender*/, unsigned /*event*/) { clickGain(); }

    HeroHeader* getHeader(int slot) const { return slot >= 0 && slot < kSlots ? _headers[slot] : nullptr; }

  private:
    engine::Sprite* _anchor[kSlots] = {};
    ui::PanelBinding _members;
    HeroHeader* _headers[kSlots] = {};  // retained
};
