#pragma once
// The share card of a new best arena group (layout "SharePvp"): the group's
// name and art and a phrase of the arena kind, with the player's own
// picture. It holds every touch while on screen.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class SharePvp : public CCBIPanel {
    ZOV_PANEL(SharePvp, CCBIPanel)

  public:
    // The `shareWords_type` row of the arena.
    static constexpr unsigned kArenaWords = 2;

    // Lists the layout members (where their types are whole).
    SharePvp();

    void onCreate() override;
    void onEnter() override;
    // The player's picture.
    void refreshView() override;
    // Fills the card with the arena group of that id.
    void setUIData(unsigned groupId);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::Sprite* _heroPic = nullptr;      // retained: the player's picture
    engine::Sprite* _heroImg = nullptr;      // retained
    engine::LabelTTF* _heroName = nullptr;   // retained
    engine::LabelTTF* _scentance = nullptr;  // retained
    ui::PanelBinding _members;               // the layout members above, by name
};
