#pragma once
// The share card of a ten-draw recruit (layout "ShareGacha10"): up to four
// purple (quality above 3) draws in the purple slots with their hero's name
// and picture, up to ten others in the other slots, in draw order, and the
// layout's timeline "%dpurple" for the number of purple slots filled; with
// the player's own picture.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine
namespace msg {
class RecruitRes;
}

class ShareGacha10 : public CCBIPanel {
    ZOV_PANEL(ShareGacha10, CCBIPanel)

  public:
    static constexpr int kPurpleSlots = 4;
    static constexpr int kOtherSlots = 10;
    // Above this quality grade a draw is purple.
    static constexpr unsigned kPurpleAbove = 3;

    // Lists the layout members (where their types are whole).
    ShareGacha10();

    void onCreate() override;
    void onEnter() override;
    // The player's picture.
    void refreshView() override;
    // Places the reply's draws (cards the store lacks and other kinds skipped).
    void updateLayer(const msg::RecruitRes& reply);
    // Slots filled by the last update.
    int getPurpleCount() const { return _purpleCount; }
    int getOtherCount() const { return _otherCount; }

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::Sprite* _userSp = nullptr;                    // retained
    engine::Sprite* _purpleHeroSp[kPurpleSlots] = {};     // retained
    engine::Sprite* _purpleSp[kPurpleSlots] = {};         // retained
    engine::LabelTTF* _heroNameLabel[kPurpleSlots] = {};  // retained
    engine::Sprite* _otherSp[kOtherSlots] = {};           // retained
    ui::PanelBinding _members;                            // the layout members above, by name
    int _purpleCount = 0;
    int _otherCount = 0;
};
