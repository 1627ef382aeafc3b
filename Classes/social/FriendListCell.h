#pragma once
// One row of the friend list (layout "FriendsCell"): the friend's platform
// picture (Mirra on "bigFace", Halvex on "hdSprite") and nickname, level,
// fighting capacity, leading hero and membership tag, the give-stamina
// button (enabled while the server allows a gift) and its disabled twin, and
// the friend's card. The player's own row has no give buttons. Every row
// redraws whenever a profile picture is saved ("PicCompleted").
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace engine
class HeroHeader;

class FriendListCell : public CCBIPanel {
    ZOV_PANEL(FriendListCell, CCBIPanel)

  public:
    // The scale of the Halvex picture (25/33).
    static constexpr float kHalvexScale = 0.7575758f;
    static constexpr float kLeaderScale = 0.65f;
    static constexpr int kMessageZOrder = 10;

    // Lists the layout members (where their types are whole).
    FriendListCell();
    ~FriendListCell() override;

    virtual int getCurrentindex() const { return _currentindex; }
    virtual void setCurrentindex(int index) { _currentindex = index; }

    void onCreate() override;
    void onEnter() override;
    // Which platform's picture sprite shows.
    void refreshView() override;
    // Redraws from friendListInfo[currentindex] (nothing past the list).
    virtual void updateBaseInfo();
    void clickGive(engine::Ref* sender, unsigned event);
    void clickSmallFace(engine::Ref* sender, unsigned event);
    void clickEnableBtn(engine::Ref* sender, unsigned event);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::Sprite* _bigFace = nullptr;            // retained
    engine::Sprite* _leaderIcon = nullptr;         // retained
    engine::LabelTTF* _userName = nullptr;         // retained
    engine::LabelTTF* _userLv = nullptr;           // retained
    engine::LabelTTF* _userFighting = nullptr;     // retained
    engine::ControlButton* _giveButton = nullptr;  // retained
    engine::ControlButton* _messagebtn = nullptr;  // retained
    engine::ControlButton* _enbaleBtn = nullptr;   // retained
    engine::Sprite* _vipTagSp = nullptr;           // retained
    engine::Sprite* _sVipTagSp = nullptr;          // retained
    engine::Sprite* _hdSprite = nullptr;           // retained
    ui::PanelBinding _members;                     // the layout members above, by name
    HeroHeader* _leader = nullptr;                 // retained, made by the first update
    int _currentindex = 0;
};
