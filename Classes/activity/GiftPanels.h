#pragma once
// The timed free gift panel and the hero-recruit event's missions view. Least
// forms: they count their redraws; the gift panel follows the session's timed-
// gift state while on screen. Their contents grow with the activity panels.
#include "CCBIPanel.h"
#include "Signal.h"

class GiveRewardPanel : public CCBIPanel {
    ZOV_PANEL(GiveRewardPanel, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    void refreshView() override { ++_refreshes; }
    int getRefreshCount() const { return _refreshes; }

  private:
    Zov::Connection _gift;
    int _refreshes = 0;
};

class GetZhaoYunView : public CCBIPanel {
    ZOV_PANEL(GetZhaoYunView, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    void refreshView() override { ++_refreshes; }
    int getRefreshCount() const { return _refreshes; }

  private:
    Zov::Connection _missions;
    int _refreshes = 0;
};
