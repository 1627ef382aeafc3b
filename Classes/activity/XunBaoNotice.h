#pragma once
// Two invented lines of who found what where.
//
// Part of the treasure hunt: it reads the treasure-hunt store and sends the
// player's requests; every change of state comes back through the server's
// replies, which the store applies and signals to the panels on screen.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class XunBaoNotice;
namespace engine {
class LabelTTF;
}  // namespace engine

class XunBaoNotice : public CCBIPanel {
    ZOV_PANEL(XunBaoNotice, CCBIPanel)

  public:
    XunBaoNotice();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void refreshView() override;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    std::array<engine::LabelTTF*, 2> _names{};   // retained
    std::array<engine::LabelTTF*, 2> _places{};  // retained
    std::array<engine::LabelTTF*, 2> _items{};   // retained
    ui::PanelBinding _members;
};
