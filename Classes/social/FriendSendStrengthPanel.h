#pragma once
// The result of a stamina gift (layout "FriendsSend"), opened by the friend
// handler: it offers to tell the friend through the platform's game-friend
// message (Mirra: a message with the game-centre link; Halvex: one with the
// chat service's media id). It holds every touch while on screen and closes
// with either button.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}

class FriendSendStrengthPanel : public CCBIPanel {
    ZOV_PANEL(FriendSendStrengthPanel, CCBIPanel)

  public:
    // The game's share type while the message is out.
    static constexpr int kStaminaShare = 5;

    // Lists the layout members (where their types are whole).
    FriendSendStrengthPanel();

    void onEnter() override;
    void onExit() override;
    void clickTellTa(engine::Ref* sender, unsigned event);
    void clickNextTime(engine::Ref* sender, unsigned event);

    // The Mirra game-centre link of a message: the jump address setting, then
    // the query with the app id, "androidmirra", the open id and the tag. The
    // texts are put in as they are (never read as a format).
    static std::string gameCenterLink(const std::string& appId, const std::string& openId,
                                      const std::string& adTag);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    void closePopup();

    engine::LabelTTF* _getStrength = nullptr;  // retained; the layout's text
    ui::PanelBinding _members;                 // the layout members above, by name
};
