#pragma once
// One dispatch slot of the guild mercenary panel (layout
// "Guild_Helper_Main_Cell"): locked with its VIP unlock text, free with the
// add button, or holding a dispatched hero with its card, service time,
// earned reward units and the recall button. While on stage its service
// clock ticks every second on the server clock; each ten-minute mark of
// service adds one reward unit to the store's copy, once per mark, until the
// server's next count replaces it. The slot claims no touches.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class MonsterGrid;

namespace engine {
class ControlButton;
class LabelTTF;
class Layer;
class Sprite;
}  // namespace engine

class ArmyHelperAssignmentcell : public CCBIPanel {
    ZOV_PANEL(ArmyHelperAssignmentcell, CCBIPanel)

  public:
    static constexpr int kSlots = 4;
    static constexpr int kHeroTagBase = 100;  // the hero card of slot i is tagged 100 + i

    ArmyHelperAssignmentcell();
    ~ArmyHelperAssignmentcell() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch* touch) override;

    virtual int getCurrentindex() const { return _currentindex; }
    virtual void setCurrentindex(int index) { _currentindex = index; }

    // Shows the slot locked, free or occupied.
    void updateBaseInfo();
    // The service clock of an occupied slot and its reward tick.
    void setTime();
    // Shows the slot free.
    void setCellState();

    void clickStopButton(engine::Ref* sender, unsigned event);
    void clickAssignmentBtn(engine::Ref* sender, unsigned event);

    // "HH:MM:SS" of a count of seconds, the hours unbounded.
    static std::string clockText(uint64_t seconds);
    // Whole seconds of service at server second `now`; 0 before the dispatch.
    static uint64_t serviceSeconds(uint64_t now, uint32_t dispatchTime);

    MonsterGrid* getHeroGrid() const { return _heroGrid; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    bool isOccupied() const;

    engine::Layer* _unLockedLayer = nullptr;
    engine::Layer* _lockedLayer = nullptr;
    engine::Sprite* _unlockedsp = nullptr;
    engine::Sprite* _lockedsp = nullptr;
    engine::LabelTTF* _lockedLabel = nullptr;
    engine::LabelTTF* _tips = nullptr;
    engine::LabelTTF* _unLockedLabel = nullptr;
    engine::LabelTTF* _assignmentNumLabel = nullptr;
    engine::LabelTTF* _assignmentNum = nullptr;
    engine::LabelTTF* _assignmentGoldLabel = nullptr;
    engine::LabelTTF* _assignmentGoldNum = nullptr;
    engine::Sprite* _goldSp = nullptr;
    engine::ControlButton* _stopBtn = nullptr;
    engine::ControlButton* _addbtn = nullptr;
    engine::Sprite* _add = nullptr;
    ui::PanelBinding _members;

    MonsterGrid* _heroGrid = nullptr;  // retained, a child of unLockedLayer's parent
    int _currentindex = 0;
    // One per place in the dispatched list: set between marks, so a mark
    // counts once and a mark already reached on entry not at all.
    bool _tickArmed[kSlots] = {false, false, false, false};
};
