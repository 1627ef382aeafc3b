#pragma once
// The share card of a new hero (layout "ShareHero"): the hero's picture,
// name in its quality's colours, aptitude and a phrase picked from the
// hero's share words, with the player's own picture. Its own button with
// tag 1 closes it; the share frame holds the share buttons.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class ShareHero : public CCBIPanel {
    ZOV_PANEL(ShareHero, CCBIPanel)

  public:
    static constexpr int kCloseTag = 1;

    // Lists the layout members (where their types are whole).
    ShareHero();

    void onCreate() override;
    void onEnter() override;
    // The player's picture.
    void refreshView() override;
    // Fills the card with the hero of that base id.
    void updatetLayer(unsigned heroId);
    void buttonCallback(engine::Ref* sender, unsigned event);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::Sprite* _userSp = nullptr;           // retained
    engine::Sprite* _heroSp = nullptr;           // retained
    engine::LabelTTF* _heroTalkLabel = nullptr;  // retained
    engine::LabelTTF* _heroNameLabel = nullptr;  // retained
    engine::LabelTTF* _ziZhiLabel = nullptr;     // retained
    ui::PanelBinding _members;                   // the layout members above, by name
};
