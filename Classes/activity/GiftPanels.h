#pragma once
// The timed free gift panel and the hero-recruit event's missions view. Least
// forms: while on screen the gift panel redraws on the session's timed-gift
// state and the missions view on the player data's recruit-event missions.
// Their contents grow with the activity panels.
#include "CCBIPanel.h"
#include "Signal.h"

class GiveRewardPanel : public CCBIPanel {
    ZOV_PANEL(GiveRewardPanel, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _gift;
};

class GetZhaoYunView : public CCBIPanel {
    ZOV_PANEL(GetZhaoYunView, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _missions;
};
