#include "GameMainUi.h"

#include "PanelMultiplex.h"
#include "SceneMainCharacter.h"
#include "TaskManager.h"

GameMainUi::~GameMainUi() {
    if (_host != nullptr) {
        _host->release();
    }
}

void GameMainUi::setMainPanel(PanelMultiplex* host) {
    if (host != nullptr) {
        host->retain();
    }
    if (_host != nullptr) {
        _host->release();
    }
    _host = host;
}

void GameMainUi::mainUISwitchToWithName(const std::string& name, bool flag) {
    record("mainUISwitchToWithName " + name + (flag ? " 1" : " 0"));
    _switches.emplace_back(name, flag);
    if (_host != nullptr) {
        _host->switchToPanel(name, flag ? 1 : 0);
    }
}

std::string GameMainUi::getCurGameMainUiPanel() const {
    return _host != nullptr ? _host->getCurrentPanel() : std::string();
}

void GameMainUi::cleanHistory() {
    if (_host != nullptr) {
        _host->cleanHistory();
    }
}

bool GameMainUi::goBack() {
    return _host != nullptr && _host->goBack();
}

void GameMainUi::onEnter() {
    CCBIPanel::onEnter();
    _recruit = SceneMainCharacter::signals().recruitChanged.connect([this] { reloadPlayerInfo(); });
    _tasks = TaskManager::signals().tasksChanged.connect([this] { updateTaskRedTipState(); });
    _dailyCold = TaskManager::signals().dailyColdChanged.connect([this](int) { updateTaskRedTipState(); });
}

void GameMainUi::updateTaskRedTipState() {
    ++_taskRedTipUpdates;
    SceneMainCharacter* player = SceneMainCharacter::instance();
    const TaskManager* tasks = TaskManager::instance();
    _taskRedTip = (player->funIsUnlock(UNLOCK_DAILY_MISSION) &&
                   (tasks->cheackAnyDailyBoxCanGet() || tasks->hasFinishedDailyTask())) ||
                  (player->funIsUnlock(UNLOCK_TARGET_TASK) && tasks->hasFinishedTargetTask());
}

void GameMainUi::onExit() {
    _recruit.disconnect();
    _tasks.disconnect();
    _dailyCold.disconnect();
    CCBIPanel::onExit();
}
