#pragma once
// The share card of a bun-eating result (layout "ShareChibaozi"): the buns
// eaten, the share of players beaten and the phrase of the tier the count
// falls in, read anew from the session data on every refresh, with the
// player's own picture.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class ShareChibaozi : public CCBIPanel {
    ZOV_PANEL(ShareChibaozi, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    ShareChibaozi();

    void onCreate() override;
    void onEnter() override;
    // The player's picture and the whole card.
    void refreshView() override;
    // The `chi_bao_zi_main` id of the tier of that count: the first id from 1
    // up whose eatNumHigh is above the count; a count past every tier takes
    // the last row's id (0 for an empty table).
    static unsigned tierOf(unsigned count);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::LabelTTF* _talkLabel = nullptr;    // retained
    engine::LabelTTF* _eatNumLabel = nullptr;  // retained
    engine::LabelTTF* _beyondLabel = nullptr;  // retained
    engine::Sprite* _userSp = nullptr;         // retained
    ui::PanelBinding _members;                 // the layout members above, by name
};
