#pragma once
// Defeat (layout "PvpEndLose"): the emblem of the player's group; confirm
// hands over to the defeat advice.
//
// One of the arena's result panels a battle opens over its scene. Each holds
// the battle's action queue for its action type until its confirm button
// gives it back, so they show one at a time in the order the server's results
// came.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}  // namespace engine

class PvpLose : public CCBIPanel {
    ZOV_PANEL(PvpLose, CCBIPanel)

  public:
    PvpLose();
    void updateIcon(uint32_t group);
    void onEnter() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    uint32_t getGroup() const { return _group; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    uint32_t _group = 0;
    bool _confirmed = false;
    engine::Sprite* _levelIcon = nullptr;  // retained
    ui::PanelBinding _members;
};
