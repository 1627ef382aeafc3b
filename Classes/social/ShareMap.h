#pragma once
// The share card of a cleared chapter (layout "ShareMap"): the chapter's two
// share backgrounds, its name after "通关了", its boss's picture and its
// phrase, with the player's own picture.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class ShareMap : public CCBIPanel {
    ZOV_PANEL(ShareMap, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    ShareMap();

    void onCreate() override;
    void onEnter() override;
    // The player's picture.
    void refreshView() override;
    // Fills the card with the chapter of that map id.
    void updateLayer(unsigned mapId);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::Sprite* _userSp = nullptr;           // retained
    engine::LabelTTF* _heroTalkLabel = nullptr;  // retained
    engine::LabelTTF* _shareMapLabel = nullptr;  // retained
    engine::Sprite* _bgSp1 = nullptr;            // retained
    engine::Sprite* _bgSp2 = nullptr;            // retained
    engine::Sprite* _bossSp = nullptr;           // retained
    ui::PanelBinding _members;                   // the layout members above, by name
};
