#pragma once
// One line of the running search's log.
//
// Part of the treasure hunt: it reads the treasure-hunt store and sends the
// player's requests; every change of state comes back through the server's
// replies, which the store applies and signals to the panels on screen.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}  // namespace engine

class XunBaoDoingCell : public CCBIPanel {
    ZOV_PANEL(XunBaoDoingCell, CCBIPanel)

  public:
    XunBaoDoingCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void refreshView() override;
    int getIndex() const { return _index; }
    void setIndex(int index) { _index = index; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::LabelTTF* _xunBaoStr = nullptr;  // retained
    ui::PanelBinding _members;
    int _index = -1;
};
