#pragma once
// One collection bonus (layout "FriendsBuffCell"): the goal of a
// friends_buff row (collect friends' stamina gifts N times), its reward text
// from star_effect_data, its icon, and the progress of the collection count
// towards the goal with the reached mark. It only displays: no callbacks,
// no touches.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class FriendBufferCell : public CCBIPanel {
    ZOV_PANEL(FriendBufferCell, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    FriendBufferCell();

    virtual int getCurrentindex() const { return _currentindex; }
    virtual void setCurrentindex(int index) { _currentindex = index; }

    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    // Redraws the bonus of friends_buff row currentindex + 1.
    virtual void updateBaseInfo();

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::Sprite* _bigFace = nullptr;         // retained: its picture is the layout's
    engine::Sprite* _smallicon = nullptr;       // retained
    engine::Scale9Sprite* _progress = nullptr;  // retained
    engine::Sprite* _achieve = nullptr;         // retained
    engine::LabelTTF* _callFriend = nullptr;    // retained
    engine::LabelTTF* _target = nullptr;        // retained
    engine::LabelTTF* _reward = nullptr;        // retained
    engine::LabelTTF* _percentLabel = nullptr;  // retained
    ui::PanelBinding _members;                  // the layout members above, by name
    int _currentindex = 0;
};
