#pragma once
// The share card of a new treasure (layout "ShareBaowu"): its icon, its name
// in its quality's colours and a phrase picked from its share words, with
// the player's own picture.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class ShareBaowu : public CCBIPanel {
    ZOV_PANEL(ShareBaowu, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    ShareBaowu();

    void onCreate() override;
    void onEnter() override;
    // The player's picture.
    void refreshView() override;
    // Fills the card with the treasure of that item id.
    void updatetLayer(unsigned itemId);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::Sprite* _userSp = nullptr;       // retained
    engine::Sprite* _itemIcon = nullptr;     // retained
    engine::LabelTTF* _nameLabel = nullptr;  // retained
    engine::LabelTTF* _talkLabel = nullptr;  // retained
    ui::PanelBinding _members;               // the layout members above, by name
};
