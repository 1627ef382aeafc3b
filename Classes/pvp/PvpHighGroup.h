#pragma once
// New best group (layout "PvpHighGroup"): the group's name and emblem, its
// diamond reward and, where sharing is offered, the share button. Always the
// last popup of its chain.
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
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace engine

class PvpHighGroup : public CCBIPanel {
    ZOV_PANEL(PvpHighGroup, CCBIPanel)

  public:
    static constexpr int kConfirmTag = -1;

    PvpHighGroup();
    ~PvpHighGroup() override;
    // The group and its diamond reward.
    void setData(uint32_t group, uint32_t value);
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    // "GAME_SHARE_OK": a share went through, the button is done.
    void shareSuccCallBack(engine::Ref* sender);

    uint32_t getGroup() const { return _group; }
    uint32_t getValue() const { return _value; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    // True when the share variant may show (not in review mode, not after a
    // login on platform 3).
    static bool sharingOffered();

    uint32_t _group = 0;
    uint32_t _value = 0;
    bool _confirmed = false;
    engine::Sprite* _levelIcon = nullptr;        // retained
    engine::LabelTTF* _groupLabel = nullptr;     // retained
    engine::LabelTTF* _num = nullptr;            // retained
    engine::Node* _normal = nullptr;             // retained
    engine::Node* _xuanyao = nullptr;            // retained
    engine::ControlButton* _shareBtn = nullptr;  // retained
    ui::PanelBinding _members;
};
