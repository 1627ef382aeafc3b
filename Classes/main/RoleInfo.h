#pragma once
// The player's profile pop-up ("RoleInfo"): name, level, exp, stamina with
// the time until it is full, diamonds, coins, merit, the VIP level, the
// publisher-IM member tags, and a row of buttons on one callback told apart
// by tag: the VIP screen, buying stamina, topping up, the money tree and the
// super membership. The main frame adds it from its profile button and
// redraws it every second while it is open, so the stamina time ticks.
// Feature panels it opens are reached by class name; what it asks of them
// goes through `mainscreen::MainServices`.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class RoleInfo : public CCBIPanel {
    ZOV_PANEL(RoleInfo, CCBIPanel)

  public:
    // The buttons' tags (set in the layout).
    static constexpr int kVipTag = 1;
    static constexpr int kBuyStrengthTag = 2;
    static constexpr int kTopUpTag = 3;
    static constexpr int kMoneyTreeTag = 4;
    static constexpr int kSuperVipTag = 5;
    // The pay kind of the super membership.
    static constexpr int kSuperVipPayKind = 3;

    // Lists the layout members (where their types are whole).
    RoleInfo();

    // The member tags and the super-membership group start hidden.
    void onCreate() override;
    void onEnter() override;
    // Fills every label from the player data; nothing without a main record.
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    // An amount as the profile writes it: "%d万" of value / 10,000 above
    // 100,000,000 (no 亿 unit here), else "%d".
    static std::string amountText(int64_t value);
    // The seconds until stamina is full: the whole points still missing after
    // the running one at `interval` seconds each, plus what is left of the
    // running one; 0 at or above the cap.
    static int64_t secondsUntilFull(uint32_t stamina, uint32_t cap, int64_t interval, int64_t pointLeft);
    // What is left of the running stamina point: the reported countdown less
    // the whole seconds of server time since the report, never below 0 (a
    // server clock behind the report counts as no time passed). The main
    // frame's countdown reads the same.
    static int64_t staminaPointLeft();

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    // Tag 3: false when the profile stays open.
    bool topUp();

    engine::Sprite* _vipSp = nullptr;           // retained
    engine::LabelTTF* _nameLabel = nullptr;     // retained
    engine::LabelTTF* _levelLabel = nullptr;    // retained
    engine::LabelTTF* _expLabel = nullptr;      // retained
    engine::LabelTTF* _tiliLabel = nullptr;     // retained
    engine::LabelTTF* _timeLabel = nullptr;     // retained
    engine::LabelTTF* _diamondLabel = nullptr;  // retained
    engine::LabelTTF* _coinLabel = nullptr;     // retained
    engine::LabelTTF* _gongXunLabel = nullptr;  // retained
    engine::Sprite* _vipTagSp = nullptr;        // retained
    engine::Sprite* _sVipTagSp = nullptr;       // retained
    engine::Node* _vipBtnNode = nullptr;        // retained
    engine::LabelTTF* _vipBtnLabel = nullptr;   // retained
    ui::PanelBinding _members;                  // the layout members above, by name
};
