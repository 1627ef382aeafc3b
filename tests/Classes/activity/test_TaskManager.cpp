// The task store: updates and their tips and sound, the daily groups, the
// chests, the display filter and order, the badges' questions and the
// instant-finish cap.
#include <algorithm>
#include <vector>

#include "ActivityTestSupport.h"
#include "daily_mission_main.pb.h"
#include "daily_mission_settings.pb.h"
#include "globalSettingSata.pb.h"
#include "mission_data.pb.h"

namespace {

using namespace ActivityTest;

// Fixture whose cases start from the same small tables and the same player, with the store's sound
// and tip signals recorded. Cases that need other rows reload a table in their own body.
class Tasks : public ActivityFixture {
  protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        // 1xx target tasks, 2xx daily ones (groups 7 and 8), 300 above the level.
        loadTable(tbx::mission_data(), R"(
            datas { tbxid: 101 id: 101 dailyOrTarget: 1 canGo: 1 }
            datas { tbxid: 102 id: 102 dailyOrTarget: 1 canGo: 5 }
            datas { tbxid: 103 id: 103 dailyOrTarget: 1 missionType: 15 canGo: 9 }
            datas { tbxid: 104 id: 104 dailyOrTarget: 1 canGo: 1 }
            datas { tbxid: 201 id: 201 dailyOrTarget: 2 }
            datas { tbxid: 202 id: 202 dailyOrTarget: 2 }
            datas { tbxid: 203 id: 203 dailyOrTarget: 2 }
            datas { tbxid: 204 id: 204 dailyOrTarget: 2 }
            datas { tbxid: 300 id: 300 dailyOrTarget: 1 viewLevel: 50 })");
        // Groups come from this table, joined to mission_data by id. Group 7 has three members, so
        // one task can face several others, while 204 is alone in group 8 and shows that a rule
        // stays inside its group.
        loadTable(tbx::daily_mission_main(), R"(
            datas { tbxid: 201 id: 201 group: 7 }
            datas { tbxid: 202 id: 202 group: 7 }
            datas { tbxid: 203 id: 203 group: 7 }
            datas { tbxid: 204 id: 204 group: 8 })");
        // Chest ids 5 to 8 with their vitality thresholds. The threshold of 0 is deliberate input:
        // it makes a chest reachable with no vitality at all.
        loadTable(tbx::daily_mission_settings(), R"(
            datas { tbxid: 5 id: 5 set_value: 0 }
            datas { tbxid: 6 id: 6 set_value: 60 }
            datas { tbxid: 7 id: 7 set_value: 90 }
            datas { tbxid: 8 id: 8 set_value: 120 })");
        // The cap is the leading 2; the trailing ",x" checks that text after the number does not
        // spoil it.
        loadTable(tbx::globalSettingSata(), R"(datas { tbxid: 3201 id: 3201 value: "2,x" })");
        setPlayer(30, 0);
        _sound = TaskManager::signals().soundWanted.connect([this](int id) { sounds.push_back(id); });
        _tip = TaskManager::signals().progressTipWanted.connect([this](uint64_t id) { tips.push_back(id); });
    }

    static TaskManager* store() { return TaskManager::instance(); }
    // Protobuf text format appends to a repeated field each time its name occurs, so strings made
    // by info() can simply be added together to form one update.
    static msg::MissionUpdate update(const std::string& text) { return parse<msg::MissionUpdate>(text); }
    // One info: id, base id, progress, state.
    static std::string info(uint64_t id, uint32_t base, uint32_t process, uint32_t state) {
        return "infos { missionid: " + std::to_string(id) + " mission_baseid: " + std::to_string(base) +
               " mission_process: " + std::to_string(process) + " mission_state: " + std::to_string(state) +
               " } ";
    }
    // Reads the display list the way a table view does, index by index until the store returns
    // null. The ids come back in display order, not in order of arrival.
    std::vector<uint64_t> shown(int kind) {
        std::vector<uint64_t> ids;
        for (int i = 0; Task* task = store()->getTaskByIndexAndType(i, kind); ++i) {
            ids.push_back(task->getTask().missionid());
        }
        return ids;
    }

    std::vector<int> sounds;
    std::vector<uint64_t> tips;
    // Declared after the vectors: members are destroyed in reverse order, so the connections go
    // before the lists their callbacks write to.
    Zov::Connection _sound;
    Zov::Connection _tip;
};

TEST_F(Tasks, TipsOnlyForHeldTasksWhoseProgressMoved) {
    store()->updateTask(update(info(1, 101, 3, 2) + info(2, 102, 5, 2)));
    EXPECT_TRUE(tips.empty()) << "the first update shows no tip";
    // Only task 1 moves, from 3 to 4. Task 2 repeats its 5, and task 3 has no earlier record to
    // compare with although it arrives at 9.
    store()->updateTask(update(info(1, 101, 4, 2) + info(2, 102, 5, 2) + info(3, 104, 9, 2)));
    EXPECT_EQ(tips, (std::vector<uint64_t>{1})) << "unchanged progress and a new task show none";
    // Task 1 falls from 4 to 0, which differs from the held value yet gives no tip; task 2 goes
    // from 5 to 6 and does. The list still holds the 1 from before.
    store()->updateTask(update(info(1, 101, 0, 2) + info(2, 102, 6, 2)));
    EXPECT_EQ(tips, (std::vector<uint64_t>{1, 2})) << "a progress of 0 shows none";
    EXPECT_EQ(0u, store()->getTaskById(1)->getTask().mission_process()) << "the record is replaced whole";
}

TEST_F(Tasks, FinishingPlaysTheSoundOnce) {
    store()->updateTask(update(info(1, 101, 3, 2) + info(2, 102, 5, 3)));
    EXPECT_TRUE(sounds.empty()) << "arriving finished plays nothing";
    // Progress stays at 3 and only the state goes from 2 to 3, so the sound hangs on the change of
    // state and not on progress.
    store()->updateTask(update(info(1, 101, 3, 3)));
    EXPECT_EQ(sounds, (std::vector<int>{TaskManager::kFinishSound}));
    // Neither 3 to 3 nor 3 to 4 counts as finishing, so the list keeps its single entry.
    store()->updateTask(update(info(1, 101, 3, 3) + info(2, 102, 5, 4)));
    EXPECT_EQ(1u, sounds.size());
}

TEST_F(Tasks, ADailyTaskReplacesTheLastOtherOfItsGroup) {
    store()->updateTask(update(info(1, 201, 0, 2) + info(2, 204, 0, 2)));
    EXPECT_NE(nullptr, store()->getTaskById(1));
    // Task 3 has base 202, which shares group 7 with base 201 of task 1. The match is made on the
    // base id's row, since the mission ids themselves carry no group.
    store()->updateTask(update(info(3, 202, 0, 2)));
    EXPECT_EQ(nullptr, store()->getTaskById(1)) << "the other of group 7 goes";
    EXPECT_NE(nullptr, store()->getTaskById(2)) << "group 8 stays";
    EXPECT_NE(nullptr, store()->getTaskById(3));
    store()->removeShowTask(77);
    EXPECT_EQ(2u, store()->getTaskCount()) << "an unknown id removes nothing";
}

TEST_F(Tasks, OneUpdateRemovesOnlyTheLastOtherOfThree) {
    // Held without the group rule: all three arrive in one update of kind 0.
    loadTable(tbx::mission_data(), R"(
        datas { tbxid: 201 id: 201 dailyOrTarget: 0 }
        datas { tbxid: 202 id: 202 dailyOrTarget: 0 }
        datas { tbxid: 203 id: 203 dailyOrTarget: 0 })");
    // Kind 0 is not daily, so the group rule leaves all three in place. This is how the case gets
    // three tasks of one group into the store.
    store()->updateTask(update(info(1, 201, 0, 2) + info(2, 202, 0, 2) + info(3, 203, 0, 2)));
    loadTable(tbx::mission_data(), R"(
        datas { tbxid: 201 id: 201 dailyOrTarget: 2 }
        datas { tbxid: 202 id: 202 dailyOrTarget: 2 }
        datas { tbxid: 203 id: 203 dailyOrTarget: 2 })");
    // Refreshing a task that is already held is enough to apply the rule. One info removes one
    // task: of the others, 2 and 3, only 3 goes.
    store()->updateTask(update(info(1, 201, 0, 2)));
    EXPECT_NE(nullptr, store()->getTaskById(1));
    EXPECT_NE(nullptr, store()->getTaskById(2)) << "not the last of the others";
    EXPECT_EQ(nullptr, store()->getTaskById(3));
}

TEST_F(Tasks, ARemovedTaskShowsNoTip) {
    store()->updateTask(update(info(1, 201, 1, 2) + info(2, 101, 1, 2)));
    // Task 1 moves, then task 3 of its group arrives in the same update and removes it.
    store()->updateTask(update(info(1, 201, 2, 2) + info(3, 202, 0, 2)));
    // Progress going from 1 to 2 would earn a tip by itself, so tips have to be settled after the
    // whole update, when it is known which tasks are still held.
    EXPECT_EQ(nullptr, store()->getTaskById(1));
    EXPECT_TRUE(tips.empty());
}

TEST_F(Tasks, TheDailyGainReadsTheFirstTwoRewardEntries) {
    // Entries are split by ";" and id from count by ",". Id 9986 feeds vitality and id 2
    // experience. In "5,1;6,2;9986,20" the vitality stands third and is not read, giving 0; an
    // entry without a count also gives 0 but still takes up one of the two places.
    const struct {
        const char* reward;
        int vitality;
        int experience;
    } cases[] = {
        {"9986,10;2,300", 10, 300},
        {"2,300", 0, 300},
        {"5,1;9986,20", 20, 0},
        {"5,1;6,2;9986,20", 0, 0},
        {"", 0, 0},
        {"9986;2,300", 0, 300},
        {"9986,;2,7", 0, 7},
        {"garbage,,;;", 0, 0},
        // Runs of separators count as one, ends add nothing.
        {"9986,20;;2,150", 20, 150},
        {";9986,,20;2,150;", 20, 150},
        {"9986, 20;2,+150", 20, 150},
    };
    for (const auto& c : cases) {
        const TaskManager::DailyGain gain = TaskManager::dailyGainOf(c.reward);
        EXPECT_EQ(c.vitality, gain.vitality) << c.reward;
        EXPECT_EQ(c.experience, gain.experience) << c.reward;
    }
}

TEST_F(Tasks, RemovingAShownTaskSaysSoOnce) {
    store()->updateTask(update(info(1, 201, 1, 2)));
    std::vector<uint64_t> removed;
    Zov::Connection watch =
        TaskManager::signals().taskRemoved.connect([&removed](uint64_t id) { removed.push_back(id); });
    store()->removeShowTask(1);
    // The second removal finds nothing, like the unknown id 5 after it, and so neither emits.
    store()->removeShowTask(1);
    store()->removeShowTask(5);
    EXPECT_EQ(removed, std::vector<uint64_t>{1});
}

TEST_F(Tasks, Chests) {
    massive::RefreshVitalityInfo vitality =
        parse<massive::RefreshVitalityInfo>("have: 0 haveget: [5, 8, 12]");
    // Index i stands for chest id 5 + i: ids 5 and 8 mark indexes 0 and 3, and 12 lies beyond the
    // four chests.
    store()->initDailyGet(vitality);
    const int expected[] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i], store()->getDailyStatus(i)) << i;
    }
    EXPECT_EQ(0, store()->getDailyStatus(4));
    EXPECT_EQ(0, store()->getDailyStatus(-1));
    EXPECT_FALSE(store()->cheackAnyDailyBoxCanGet()) << "chest 5 (threshold 0) is claimed; 6 needs 60";
    store()->initDailyGet(parse<massive::RefreshVitalityInfo>("have: 0 haveget: [8]"));
    EXPECT_TRUE(store()->cheackAnyDailyBoxCanGet()) << "vitality 0 opens a threshold of 0";
    EXPECT_EQ(0, store()->getDailyStatus(0)) << "cleared by the next reply";
    // 95 reaches the thresholds 0, 60 and 90, but those chests are claimed, and chest 8 needs 120,
    // so nothing is left to open.
    store()->initDailyGet(parse<massive::RefreshVitalityInfo>("have: 95 haveget: [5, 6, 7]"));
    EXPECT_FALSE(store()->cheackAnyDailyBoxCanGet());
    EXPECT_EQ(95, store()->getDailyVitality());
}

TEST_F(Tasks, DisplayFilterAndBadges) {
    // The target tasks drop out for different reasons: 1 is claimed, 3 needs level 50, 4 is in
    // state 1, and 5 has a base id without a row.
    store()->updateTask(update(info(1, 101, 0, 4) + info(2, 201, 0, 4) + info(3, 300, 0, 3) +
                               info(4, 102, 0, 1) + info(5, 999, 0, 3)));
    EXPECT_EQ(0, store()->getShowTaskNum(TaskManager::kTarget)) << "claimed, above the level, hidden, no row";
    EXPECT_EQ(1, store()->getShowTaskNum(TaskManager::kDaily)) << "a claimed daily task stays";
    EXPECT_EQ(shown(TaskManager::kDaily), (std::vector<uint64_t>{2}));
    EXPECT_TRUE(store()->hasFinishedTargetTask()) << "above the level still lights the badge";
    EXPECT_FALSE(store()->hasFinishedDailyTask());
}

TEST_F(Tasks, FourTargetTasksInDisplayOrder) {
    store()->updateTask(
        update(info(1, 104, 0, 4) + info(2, 101, 0, 2) + info(3, 102, 0, 3) + info(4, 103, 0, 2)));
    // The claimed task takes part in the order but is filtered from the target view.
    std::vector<uint64_t> order;
    std::vector<const Task*> all;
    for (uint64_t id : {1u, 2u, 3u, 4u}) {
        all.push_back(store()->getTaskById(id));
    }
    // sortTask is handed to std::sort, so it must stay a strict weak ordering. Finished comes
    // before everything and claimed after it: task 1 ends last although its canGo equals that of
    // task 2.
    std::sort(all.begin(), all.end(), TaskManager::sortTask);
    for (const Task* task : all) {
        order.push_back(task->getTask().missionid());
    }
    EXPECT_EQ(order, (std::vector<uint64_t>{3, 4, 2, 1})) << "finished, month card, canGo 1, claimed";
    EXPECT_EQ(shown(TaskManager::kTarget), (std::vector<uint64_t>{3, 4, 2}));
}

TEST_F(Tasks, GoldFinishCapCountsRunningDailyTasks) {
    store()->updateTask(update(info(1, 201, 0, 2) + info(2, 204, 0, 2)));
    // A count equal to the cap still shows the button. With the cap at 1 the same two tasks hide
    // it, and no update is needed in between because the setting is read at the time of asking.
    EXPECT_TRUE(store()->goldFinsihBtnVis()) << "2 running, cap 2";
    loadTable(tbx::globalSettingSata(), R"(datas { tbxid: 3201 id: 3201 value: "1" })");
    EXPECT_FALSE(store()->goldFinsihBtnVis());
}

TEST_F(Tasks, CountersAndTheirSignals) {
    // Starts at -1, a value the reply does not carry, so a signal that never came cannot pass for
    // one.
    int cold = -1;
    int counters = 0;
    Zov::Connection c1 = TaskManager::signals().dailyColdChanged.connect([&cold](int s) { cold = s; });
    Zov::Connection c2 = TaskManager::signals().dailyChanged.connect([&counters] { ++counters; });
    store()->initDailyCold(parse<massive::RefreshDailyMissionCold>("countdown: 600 coldnum: 2"));
    store()->initDailyLeft(parse<massive::RefreshDailyMissionLeft>("left: 3"));
    EXPECT_EQ(600, cold);
    EXPECT_EQ(600, store()->getDailyFreeTimeLeft());
    EXPECT_EQ(2, store()->getDailyFreeTimeNum());
    EXPECT_EQ(3, store()->getDailyLeftNum());
    // The two replies together raise dailyChanged once, and dailyColdChanged carries the countdown
    // of 600, not the number 2.
    EXPECT_EQ(1, counters);
}

}  // namespace
