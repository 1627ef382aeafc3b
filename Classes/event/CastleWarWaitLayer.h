#pragma once
// The attack-cooldown popup of the castle-war popup queue ("Castle_War_CD"):
// "攻击冷却中（%d）" counting down once a second from the design table's
// cooldown (`Castle_War_settings` row 6; the server's own count is not
// used); the tick that finds 0 closes it and the queue goes on.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}

class CastleWarWaitLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarWaitLayer, CCBIPanel)

  public:
    static constexpr int kCooldownRow = 6;

    CastleWarWaitLayer();

    // Takes the open popup or creates one, centred on the top UI layer (a new
    // countdown when it was put up now), then refills it; null when it cannot
    // be built.
    static CastleWarWaitLayer* showCastleWarWaitLayer();
    // Takes an open popup off its parent without telling the queue (a death
    // popup replaces it).
    static void closeCastleWarWaitLayer();
    // The countdown starts again from the design table.
    virtual void resetTime();
    // "timeLabel" shows the seconds left.
    virtual void updateLayer();
    // One second off; at 0 the popup closes.
    void updateTime(float dt);
    // The end of the countdown: off its parent, then the queue goes on.
    void timeUp();

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    int getSecondsLeft() const { return _secondsLeft; }
    engine::LabelTTF* getTimeLabel() const { return _timeLabel; }

  private:
    int _secondsLeft = 0;
    engine::LabelTTF* _timeLabel = nullptr;  // retained
    ui::PanelBinding _members;
};
