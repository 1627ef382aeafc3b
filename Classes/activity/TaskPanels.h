#pragma once
// The task panel and the task tip. Least forms: the panel redraws from the
// task store while on screen and restarts the daily layer's countdown; the
// tip keeps the task it shows. Cells, tabs and the go-to actions grow with
// the task panels.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "MissionDailyPanels.h"
#include "Signal.h"

class TaskPanel : public CCBIPanel {
    ZOV_PANEL(TaskPanel, CCBIPanel)

  public:
    ~TaskPanel() override;
    void onEnter() override;
    void onExit() override;
    // Redraws the daily layer when there is one.
    void refreshView() override;
    virtual void updateBaseInfo() {}
    virtual void refreshTableView() {}
    // Selects a tab of the panel (0-based); least form: the tab is kept.
    virtual void click(int index) { _tab = index; }
    int getTab() const { return _tab; }
    // The daily-missions layer while the daily tab shows it (retained), or null.
    MissionDaily* getDailyLayer() const { return _daily; }
    void setDailyLayer(MissionDaily* layer);

  private:
    Zov::Connection _tasks;
    Zov::Connection _counters;
    Zov::Connection _cold;
    Zov::Connection _removed;
    MissionDaily* _daily = nullptr;
    int _tab = 0;
};

// The tip of a task whose progress changed ("UI_missionTips"); it goes when
// its timeline calls "removeCallBack".
class TaskTips : public CCBIPanel {
    ZOV_PANEL(TaskTips, CCBIPanel)

  public:
    static constexpr int kTag = 998;
    static constexpr int kZOrder = 100;

    // The task shown, read from the task store: its name and progress.
    void setMissionId(uint64_t missionId);
    void removeCallBack() { removeFromParent(); }

    // Puts a tip of the task on the top UI layer in place of the one there.
    static TaskTips* showFor(uint64_t missionId);

  protected:
    uint64_t _missionId = 0;
    std::string _text;
};
