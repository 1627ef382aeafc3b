#pragma once
// New best rank (layout "PvpHighRank"): the rank, its diamond reward and the
// group's emblem.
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
class LabelTTF;
class Sprite;
}  // namespace engine

class PvpHighRank : public CCBIPanel {
    ZOV_PANEL(PvpHighRank, CCBIPanel)

  public:
    PvpHighRank();
    // The best rank, the diamond reward, the group and the follow flag.
    void SetData(uint32_t first, uint32_t second, uint32_t group, bool followUp);
    void onEnter() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    uint32_t getFirst() const { return _first; }
    uint32_t getSecond() const { return _second; }
    uint32_t getGroup() const { return _group; }
    bool getFollowUp() const { return _followUp; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    uint32_t _first = 0;
    uint32_t _second = 0;
    uint32_t _group = 0;
    bool _followUp = false;
    bool _confirmed = false;
    engine::LabelTTF* _highRank = nullptr;  // retained
    engine::LabelTTF* _gold = nullptr;      // retained
    engine::Sprite* _levelIcon = nullptr;   // retained
    ui::PanelBinding _members;
};
