#pragma once
// The chat bubble other screens embed (layout "ChatButtom"): its red point
// shows while a private line is unread, and its "talk" timeline plays when a
// world or guild line arrives. While on screen it follows the chat store.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class Sprite;
}  // namespace engine

class ChatAniPanel : public CCBIPanel {
    ZOV_PANEL(ChatAniPanel, CCBIPanel)

  public:
    ChatAniPanel();

    void onEnter() override;
    void onExit() override;
    // The red point visible exactly while a private line is unread.
    virtual void updateRedPoint();
    // Runs the layout's "talk" timeline.
    virtual void playNewMsgAni();
    // Opens the chat window centred on the top UI layer unless it is open
    // or the zero-income period holds (which says so itself).
    void clickChat(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::Sprite* _redPoint = nullptr;  // retained
    ui::PanelBinding _members;
    std::vector<Zov::Connection> _connections;
};
