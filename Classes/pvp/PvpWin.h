#pragma once
// Victory (layout "PvpEnd"): the old and the new rank, the places still to
// climb to the next group and the change of group between the emblems tagged
// 110 (old) and 111 (new).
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

class PvpWin : public CCBIPanel {
    ZOV_PANEL(PvpWin, CCBIPanel)

  public:
    static constexpr int kOldEmblemTag = 110;
    static constexpr int kNewEmblemTag = 111;

    PvpWin();
    // The old and the new rank, the follow flag (another result popup comes
    // after this one), the places still to climb (0 hides the hint) and the
    // new group.
    void SetData(uint32_t firstRank, uint32_t secondRank, bool followUp, uint32_t placesToNext,
                 uint32_t group);
    void setFromId(uint32_t group) { _fromId = group; }
    void setToId(uint32_t group) { _toId = group; }

    void onEnter() override;
    void refreshView() override;
    // The two emblems and the timeline of the change between the groups.
    void palyAni(uint32_t fromId, uint32_t toId);
    void buttonCallback(engine::Ref* sender, unsigned event);

    uint32_t getFirstRank() const { return _firstRank; }
    uint32_t getSecondRank() const { return _secondRank; }
    bool getFollowUp() const { return _followUp; }
    uint32_t getPlacesToNext() const { return _placesToNext; }
    uint32_t getGroup() const { return _group; }
    uint32_t getFromId() const { return _fromId; }
    uint32_t getToId() const { return _toId; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    uint32_t _firstRank = 0;
    uint32_t _secondRank = 0;
    bool _followUp = false;
    uint32_t _placesToNext = 0;
    uint32_t _group = 0;
    uint32_t _fromId = 0;
    uint32_t _toId = 0;
    bool _confirmed = false;
    engine::LabelTTF* _curRank = nullptr;        // retained
    engine::LabelTTF* _historyRank = nullptr;    // retained
    engine::Sprite* _rankLabel = nullptr;        // retained
    engine::Sprite* _arrow = nullptr;            // retained
    engine::Sprite* _notChange = nullptr;        // retained
    engine::LabelTTF* _nextGroupInfo = nullptr;  // retained
    ui::PanelBinding _members;
};
