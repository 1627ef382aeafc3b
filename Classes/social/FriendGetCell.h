#pragma once
// One stamina gift waiting to be collected (layout "FriendsGetCell"): the
// sender's platform picture and nickname, the membership tag, how long ago
// it was sent, and the collect button while the server's count is within
// its limit (beyond it the disabled twin "enableBtn"). Every row redraws
// whenever a profile picture is saved ("PicCompleted").
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace engine

class FriendGetCell : public CCBIPanel {
    ZOV_PANEL(FriendGetCell, CCBIPanel)

  public:
    static constexpr float kHalvexScale = 0.7575758f;
    // The age texts end here (30 days less a second); older gifts keep the
    // text they had.
    static constexpr int32_t kOldestShown = 2591999;

    // Lists the layout members (where their types are whole).
    FriendGetCell();
    ~FriendGetCell() override;

    virtual int getCurrentindex() const { return _currentindex; }
    virtual void setCurrentindex(int index) { _currentindex = index; }

    void onCreate() override;
    void onEnter() override;
    // Which platform's picture sprite shows.
    void refreshView() override;
    // Redraws from friendSendList[currentindex] (nothing past the list).
    virtual void updateBaseInfo();
    void clickBtnGet(engine::Ref* sender, unsigned event);
    void clickEnableBtn(engine::Ref* sender, unsigned event);

    // The age of a gift `elapsed` seconds old: "刚刚" up to 59 s (and for a
    // gift from the future), then minutes, hours and days ago; empty past
    // kOldestShown (the text stays as it was).
    static std::string ageText(int32_t elapsed);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::Sprite* _bigFace = nullptr;           // retained
    engine::LabelTTF* _userName = nullptr;        // retained
    engine::LabelTTF* _describetion = nullptr;    // retained: its text is the layout's
    engine::LabelTTF* _timer = nullptr;           // retained
    engine::ControlButton* _getBtn = nullptr;     // retained
    engine::ControlButton* _enableBtn = nullptr;  // retained
    engine::Sprite* _vipTagSp = nullptr;          // retained
    engine::Sprite* _sVipTagSp = nullptr;         // retained
    engine::Sprite* _hdSprite = nullptr;          // retained
    ui::PanelBinding _members;                    // the layout members above, by name
    int _currentindex = 0;
};
