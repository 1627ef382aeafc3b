/*
 * Holds the player's tasks and daily counters and answers the panels' questions about them. A
 * server update is merged into one owning list, then the due progress tips go out, the list is
 * marked unsorted and the change is signalled; sorting waits until a panel asks for a task by its
 * index. What a task is, its kind, level and order, is looked up in the mission table by its base
 * id and is not stored. The tasks are held by unique_ptr, so the plain pointers in the progress
 * list stay good while the list grows or is sorted.
 */
#include "TaskManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "VarType.h"
#include "daily_mission_main.pb.h"
#include "daily_mission_settings.pb.h"
#include "globalSettingSata.pb.h"
#include "mission_data.pb.h"

namespace {

const pb::mission_data_data& rowOf(const Task& task) {
    return tbx::mission_data(task.getMissonBaseId());
}

uint32_t playerLevel() {
    // Without a player the level is 0, which hides the tasks whose view level is above 0.
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserLevel() : 0;
}

}  // namespace

TaskManager::Signals& TaskManager::signals() {
    static Signals s;
    return s;
}

void TaskManager::updateTask(const msg::MissionUpdate& update) {
    // The count from before the update: when the list starts out empty, as on the first fill, no
    // progress tips are queued.
    const size_t earlier = _tasks.size();
    for (const msg::MissionInfo& info : update.infos()) {
        Task* held = getTaskById(info.missionid());
        if (held == nullptr) {
            _tasks.push_back(std::make_unique<Task>(info));
        } else {
            // This refers to the held record itself, so the comparisons for the sound and the tip
            // must come before updateTask overwrites it.
            const msg::MissionInfo& old = held->getTask();
            if (old.mission_state() == Task::kRunning && info.mission_state() == Task::kFinished) {
                signals().soundWanted.emit(kFinishSound);
            }
            if (earlier != 0 && info.mission_process() != 0 &&
                info.mission_process() != old.mission_process()) {
                _progress.push_back(held);
            }
            held->updateTask(info);
        }
        // The new record is already in the list at this point; its id is passed along so that the
        // clean-up of its group spares it.
        if (tbx::mission_data(info.mission_baseid()).dailyortarget() == kDaily) {
            removeOverTimeTask(info.missionid(),
                               static_cast<int>(tbx::daily_mission_main(info.mission_baseid()).group()));
        }
    }
    showTaskProgress();
    // Marked before the signal: the open panels redraw from the sorted lists.
    _needsSort = true;
    signals().tasksChanged.emit();
}

void TaskManager::removeShowTask(uint64_t missionId) {
    const auto found = std::find_if(
        _tasks.begin(), _tasks.end(),
        [missionId](const std::unique_ptr<Task>& task) { return task->getTask().missionid() == missionId; });
    if (found == _tasks.end()) {
        return;
    }
    Task* doomed = found->get();
    // Any tip still queued for the task must go before the task does, or showTaskProgress would
    // follow a pointer to a deleted object.
    _progress.erase(std::remove(_progress.begin(), _progress.end(), doomed), _progress.end());
    _tasks.erase(found);
    // Sent after the removal, so a slot that looks the id up no longer finds this task.
    signals().taskRemoved.emit(missionId);
}

TaskManager::DailyGain TaskManager::dailyGainOf(const std::string& reward) {
    DailyGain gain;
    const std::vector<std::vector<std::string>> pairs = tbx::listEntries(reward, ";", ",");
    // "2,500;9986,10;2,7" gives vitality 10 and experience 500: the third entry is not read. If
    // both of the first two entries have the same kind, the later amount stands.
    for (size_t entry = 0; entry < 2 && entry < pairs.size(); ++entry) {
        const std::vector<std::string>& pair = pairs[entry];
        if (pair.size() < 2) {
            continue;  // no amount: counts 0
        }
        const int kind = tbx::itemInt(pair[0]);
        const int amount = tbx::itemInt(pair[1]);
        if (kind == static_cast<int>(kVitalityItem)) {
            gain.vitality = amount;
        } else if (kind == static_cast<int>(kExpItem)) {
            gain.experience = amount;
        }
    }
    return gain;
}

void TaskManager::removeOverTimeTask(uint64_t missionId, int group) {
    // Missions are matched first and removed after the loop, as erasing inside it would break the
    // iteration. One call removes at most one task, the last match in list order; 0 stands for no
    // match.
    uint64_t last = 0;
    for (const std::unique_ptr<Task>& task : _tasks) {
        const uint64_t id = task->getTask().missionid();
        if (rowOf(*task).dailyortarget() == kDaily && id != missionId &&
            static_cast<int>(tbx::daily_mission_main(task->getMissonBaseId()).group()) == group) {
            last = id;
        }
    }
    if (last != 0) {
        removeShowTask(last);
    }
}

void TaskManager::initDailyGet(const massive::RefreshVitalityInfo& info) {
    // The message carries the full list of claimed chests, so the old marks are cleared first. Id
    // 7 lands in slot 2; ids outside 5 to 8 are ignored.
    _chests.fill(0);
    setDailyVitality(static_cast<int>(info.have()));
    for (const uint32_t id : info.haveget()) {
        if (id >= kFirstChest && id < kFirstChest + kChestCount) {
            _chests[id - kFirstChest] = 1;
        }
    }
    signals().dailyChanged.emit();
}

void TaskManager::initDailyCold(const massive::RefreshDailyMissionCold& cold) {
    setDailyFreeTimeLeft(static_cast<int>(cold.countdown()));
    setDailyFreeTimeNum(static_cast<int>(cold.coldnum()));
    signals().dailyColdChanged.emit(static_cast<int>(cold.countdown()));
}

void TaskManager::initDailyLeft(const massive::RefreshDailyMissionLeft& left) {
    setDailyLeftNum(static_cast<int>(left.left()));
    signals().dailyChanged.emit();
}

int TaskManager::getDailyStatus(int index) const {
    return index >= 0 && index < kChestCount ? _chests[static_cast<size_t>(index)] : 0;
}

bool TaskManager::cheackAnyDailyBoxCanGet() const {
    for (int id = kFirstChest; id < kFirstChest + kChestCount; ++id) {
        // A chest's id is also the settings row with the vitality it needs. If row 6 says 60, an
        // unclaimed chest 6 counts from exactly 60 on.
        if (_chests[static_cast<size_t>(id - kFirstChest)] == 0 &&
            static_cast<uint32_t>(mDailyVitality) >= tbx::daily_mission_settings(id).set_value()) {
            return true;
        }
    }
    return false;
}

bool TaskManager::hasFinished(int kind) const {
    return std::any_of(_tasks.begin(), _tasks.end(), [kind](const std::unique_ptr<Task>& task) {
        return rowOf(*task).dailyortarget() == static_cast<uint32_t>(kind) && task->isFinish();
    });
}

bool TaskManager::isShown(const Task& task, int kind) const {
    const uint32_t state = task.getTask().mission_state();
    const pb::mission_data_data& row = rowOf(task);
    // A claimed daily task stays on show, while a claimed target task disappears.
    return state != Task::kHidden && row.dailyortarget() == static_cast<uint32_t>(kind) &&
           !(state == Task::kGained && kind == kTarget) && row.viewlevel() <= playerLevel();
}

int TaskManager::getShowTaskNum(int kind) const {
    return static_cast<int>(
        std::count_if(_tasks.begin(), _tasks.end(),
                      [this, kind](const std::unique_ptr<Task>& t) { return isShown(*t, kind); }));
}

Task* TaskManager::getTaskByIndexAndType(int index, int kind) {
    // Sorting moves the tasks within the list, so an index is only good until the next update;
    // keep the mission id for anything longer.
    if (_needsSort) {
        sortTaskByFinish();
    }
    int at = 0;
    for (const std::unique_ptr<Task>& task : _tasks) {
        // The counter moves only on shown tasks. With shown, hidden, shown in the list, index 1
        // gives the third; an index out of range gives null.
        if (isShown(*task, kind) && at++ == index) {
            return task.get();
        }
    }
    return nullptr;
}

Task* TaskManager::getTaskById(uint64_t missionId) const {
    // The whole list is walked, so if an id occurs twice the later task is returned.
    Task* last = nullptr;
    for (const std::unique_ptr<Task>& task : _tasks) {
        if (task->getTask().missionid() == missionId) {
            last = task.get();
        }
    }
    return last;
}

bool TaskManager::sortTask(const Task* a, const Task* b) {
    // Finished tasks come first, then those neither finished nor claimed, then the claimed ones.
    // Ties go to the month card type, then the lower cango, then the lower row id. Equal tasks
    // must compare false both ways, as std::sort requires.
    if (a->isGained() != b->isGained()) {
        return !a->isGained();
    }
    if (a->isFinish() != b->isFinish()) {
        return a->isFinish();
    }
    const pb::mission_data_data& ra = rowOf(*a);
    const pb::mission_data_data& rb = rowOf(*b);
    const bool monthA = ra.missiontype() == kMonthCardType;
    const bool monthB = rb.missiontype() == kMonthCardType;
    if (monthA != monthB) {
        return monthA;
    }
    if (ra.cango() != rb.cango()) {
        return ra.cango() < rb.cango();
    }
    return ra.id() < rb.id();
}

void TaskManager::sortTaskByFinish() {
    std::sort(_tasks.begin(), _tasks.end(),
              [](const std::unique_ptr<Task>& a, const std::unique_ptr<Task>& b) {
                  return sortTask(a.get(), b.get());
              });
    _needsSort = false;
}

bool TaskManager::goldFinsihBtnVis() const {
    const uint32_t level = playerLevel();
    const auto running =
        std::count_if(_tasks.begin(), _tasks.end(), [level](const std::unique_ptr<Task>& task) {
            const pb::mission_data_data& row = rowOf(*task);
            return task->getTask().mission_state() == Task::kRunning && row.dailyortarget() == kDaily &&
                   row.viewlevel() <= level;
        });
    const int cap = Zov::VarType(tbx::globalSettingSata(kGoldFinishCapRow).value());
    // The cap itself is included: with a cap of 3, three running daily tasks give true and four
    // give false.
    return static_cast<int>(running) <= cap;
}

void TaskManager::showTaskProgress() {
    // Taken first: a slot may not touch the list being walked.
    std::vector<Task*> progress;
    progress.swap(_progress);
    for (const Task* task : progress) {
        signals().progressTipWanted.emit(task->getTask().missionid());
    }
}
