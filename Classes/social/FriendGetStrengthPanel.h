#pragma once
// The result of a stamina collection (layout "FriendsReceive"), opened by the
// friend handler: for one gift the received stamina with the offer to give
// back to the sender, for all gifts only the success. It holds every touch
// while on screen and closes with any of its buttons.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class LabelTTF;
}  // namespace engine

class FriendGetStrengthPanel : public CCBIPanel {
    ZOV_PANEL(FriendGetStrengthPanel, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    FriendGetStrengthPanel();

    void onEnter() override;
    void onExit() override;
    // The controls of the last collection's kind (one gift or all).
    void refreshView() override;
    // Gives back to the last collected gift's sender when the server allows it.
    void clickSend(engine::Ref* sender, unsigned event);
    void clickOk(engine::Ref* sender, unsigned event);
    void clickmidOk(engine::Ref* sender, unsigned event);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    void closePopup();

    engine::LabelTTF* _sendsucc = nullptr;      // retained; the layout's text
    engine::LabelTTF* _tellta = nullptr;        // retained; the layout's text
    engine::LabelTTF* _oklabel = nullptr;       // retained; the layout's text
    engine::LabelTTF* _senglabel = nullptr;     // retained; the layout's text
    engine::LabelTTF* _getStrength = nullptr;   // retained
    engine::ControlButton* _okbtn = nullptr;    // retained
    engine::ControlButton* _sendbtn = nullptr;  // retained
    engine::Node* _oknode = nullptr;            // retained
    ui::PanelBinding _members;                  // the layout members above, by name
};
