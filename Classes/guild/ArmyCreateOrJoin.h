#pragma once
// The guild entry popup of a player without a guild: found a guild in the
// founding panel, or browse the guild list and apply. Modal while shown: its
// event lock takes every touch from its building on until it leaves the
// screen.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
}

class ArmyCreateOrJoin : public CCBIPanel {
    ZOV_PANEL(ArmyCreateOrJoin, CCBIPanel)

  public:
    // Tags of "buttonCallback".
    static constexpr int kJoinTag = 1;    // the guild list
    static constexpr int kCreateTag = 2;  // the founding panel
    static constexpr int kCloseTag = -1;

    ArmyCreateOrJoin();
    void onCreate() override;
    void onExit() override;
    // "createbt" and "joinbt"; a node of the wrong kind is stored as null.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // By the pressed button's tag: the guild list (asked for its first batch),
    // the founding panel, or close.
    void buttonCallback(engine::Ref* sender, unsigned event);

  private:
    engine::ControlButton* _createbt = nullptr;
    engine::ControlButton* _joinbt = nullptr;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
