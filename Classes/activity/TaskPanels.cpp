#include "TaskPanels.h"

#include "GuiManager.h"
#include "MissionDailyPopups.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "mission_data.pb.h"

TaskPanel::~TaskPanel() {
    setDailyLayer(nullptr);
}

void TaskPanel::setDailyLayer(MissionDaily* layer) {
    if (layer != nullptr) {
        layer->retain();
    }
    if (_daily != nullptr) {
        _daily->release();
    }
    _daily = layer;
}

void TaskPanel::refreshView() {
    if (_daily != nullptr) {
        _daily->refreshView();
    }
}

void TaskPanel::onEnter() {
    CCBIPanel::onEnter();
    TaskManager::Signals& store = TaskManager::signals();
    _tasks = store.tasksChanged.connect([this] {
        refreshView();
        updateBaseInfo();
    });
    _counters = store.dailyChanged.connect([this] { refreshView(); });
    _removed = store.taskRemoved.connect([this](uint64_t /*missionId*/) { refreshView(); });
    _cold = store.dailyColdChanged.connect([this](int seconds) {
        if (MissionDaily* daily = getDailyLayer()) {
            daily->startTimeLeft(seconds);
            refreshView();
        }
    });
}

void TaskPanel::onExit() {
    _tasks.disconnect();
    _counters.disconnect();
    _cold.disconnect();
    _removed.disconnect();
    CCBIPanel::onExit();
}

void TaskTips::setMissionId(uint64_t missionId) {
    _missionId = missionId;
    _text.clear();
    if (const Task* task = TaskManager::instance()->getTaskById(missionId)) {
        const pb::mission_data_data& row = tbx::mission_data(task->getMissonBaseId());
        _text = row.name() + " " + std::to_string(task->getTask().mission_process()) + "/" +
                std::to_string(row.goalnum());
    }
}

TaskTips* TaskTips::showFor(uint64_t missionId) {
    TaskTips* tip = ZovGuiManager::createPanelOnly<TaskTips>();
    if (tip == nullptr) {
        return nullptr;
    }
    tip->setMissionId(missionId);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    tip->setZOrder(kZOrder);
    tip->setPosition(win.width * 0.5f, win.height - (win.height - 960.0f) * 0.5f);
    tip->setTag(kTag);
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        if (engine::Node* old = top->getChildByTag(kTag)) {
            old->removeFromParent();
        }
        top->addChild(tip);
    }
    return tip;
}
