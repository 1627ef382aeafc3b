#pragma once
// The player's tasks as the server reports them, the target ones (long-term
// goals) and the daily ones, with the daily counters pushed beside them:
// vitality, the four vitality chests, the refreshes left and the free-refresh
// countdown. It answers the task panels' and the badges' questions, puts the
// tasks into display order and says when a finished task wants its sound or a
// changed progress its tip. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DataProperty.h"
#include "Signal.h"
#include "Singleton.h"
#include "Task.h"
#include "massive.pb.h"
#include "message.pb.h"

class TaskManager : public Zov::Singleton<TaskManager, Zov::SingletonFactory<TaskManager>> {
  public:
    enum Kind {
        kTarget = 1,  // mission_data dailyOrTarget 1
        kDaily = 2,   // mission_data dailyOrTarget 2
    };
    static constexpr int kFinishSound = 1011;
    static constexpr int kFirstChest = 5;  // chest ids 5 to 8
    static constexpr int kChestCount = 4;
    static constexpr uint32_t kMonthCardType = 15;
    static constexpr unsigned int kGoldFinishCapRow = 3201;
    static constexpr uint32_t kVitalityItem = 9986;
    static constexpr uint32_t kExpItem = 2;

    // The vitality and experience of a mission's reward text ("kind,amount;..."):
    // only its first two entries count; a kind not among them, or an entry
    // without an amount, gives 0.
    struct DailyGain {
        int vitality = 0;
        int experience = 0;
    };
    static DailyGain dailyGainOf(const std::string& reward);

    TaskManager() = default;
    ~TaskManager() override = default;

    ZOV_DATA_PROPERTY(int, PanelType)
    ZOV_DATA_PROPERTY(int, DailyLeftNum)
    ZOV_DATA_PROPERTY(int, DailyVitality)
    ZOV_DATA_PROPERTY(int, DailyFreeTimeLeft)
    ZOV_DATA_PROPERTY(int, DailyFreeTimeNum)

    // Applies a server update: new tasks appended, held ones replaced, the
    // other daily task of a group removed, the progress tips shown.
    void updateTask(const msg::MissionUpdate& update);
    void removeShowTask(uint64_t missionId);
    void initDailyGet(const massive::RefreshVitalityInfo& info);
    // The free-refresh countdown and its number, then `dailyColdChanged`.
    void initDailyCold(const massive::RefreshDailyMissionCold& cold);
    // The refreshes left, then `dailyChanged`.
    void initDailyLeft(const massive::RefreshDailyMissionLeft& left);

    int getDailyStatus(int index) const;
    bool cheackAnyDailyBoxCanGet() const;
    bool hasFinishedDailyTask() const { return hasFinished(kDaily); }
    bool hasFinishedTargetTask() const { return hasFinished(kTarget); }
    int getShowTaskNum(int kind) const;
    Task* getTaskByIndexAndType(int index, int kind);
    Task* getTaskById(uint64_t missionId) const;
    void sortTaskByFinish();
    bool goldFinsihBtnVis() const;
    void showTaskProgress();
    void removeOverTimeTask(uint64_t missionId, int group);

    // Whether the first task goes before the second in display order.
    static bool sortTask(const Task* a, const Task* b);
    size_t getTaskCount() const { return _tasks.size(); }

    struct Signals {
        // A task update was applied (the task panel and the main frame's badge).
        Zov::Signal<> tasksChanged;
        // The vitality, chests or refreshes left changed (the task panel).
        Zov::Signal<> dailyChanged;
        // A shown task was removed, with its mission id.
        Zov::Signal<uint64_t> taskRemoved;
        // The free-refresh countdown changed, with its seconds.
        Zov::Signal<int> dailyColdChanged;
        // A sound of the sound table is due (a task was finished).
        Zov::Signal<int> soundWanted;
        // The progress tip of this task is due.
        Zov::Signal<uint64_t> progressTipWanted;
        // A mission's reward claim was answered (the main frame's badge).
        Zov::Signal<> missionClaimed;
    };
    static Signals& signals();

  private:
    bool hasFinished(int kind) const;
    bool isShown(const Task& task, int kind) const;

    std::vector<std::unique_ptr<Task>> _tasks;
    std::vector<Task*> _progress;
    int mPanelType = 0;
    bool _needsSort = true;
    int mDailyLeftNum = 0;
    int mDailyVitality = 0;
    int mDailyFreeTimeLeft = 0;
    int mDailyFreeTimeNum = 0;
    std::array<uint8_t, kChestCount> _chests{};
};
