#pragma once
// The popup of one gift box: days, price, the second purchase's VIP level,
// up to five of its contents, and the buy button.
//
// Part of the monthly sign-in: the calendar asks for the month when it is
// created and redraws from the sign-in store while on screen; the popups show
// what they were given and are not redrawn by later replies. A button's
// meaning is its tag in the one "buttonCallback".
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;
namespace engine {
class ControlButton;
class LabelTTF;
}  // namespace engine

class CheckinBox : public CCBIPanel {
    ZOV_PANEL(CheckinBox, CCBIPanel)

  public:
    static constexpr int kSlots = 5;

    CheckinBox();
    ~CheckinBox() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // Once: the five headers at the reward slots, hidden.
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    // Fills the popup for box 1 to 4.
    void updateLayer(int box);
    void setBoxId(int box) { _box = box; }
    // The buy button: the purchase, or the VIP popup on the top UI layer when
    // the second purchase needs a higher VIP level.
    void clickBuy();

    HeroHeader* getHeader(int slot) const { return slot >= 0 && slot < kSlots ? _headers[slot] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _dayLabel = nullptr;
    engine::LabelTTF* _priceTag = nullptr;
    engine::LabelTTF* _vipLabel = nullptr;
    engine::Node* _rewardLayer[kSlots] = {};
    engine::ControlButton* _buyBtn = nullptr;
    ui::PanelBinding _members;
    HeroHeader* _headers[kSlots] = {};  // retained
    int _box = 0;
};
