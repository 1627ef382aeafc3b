#include "GameMainUi.h"

#include "CardTeamManager.h"
#include "GamePassInfo.h"
#include "HandBookData.h"
#include "MonsterCardManager.h"
#include "NewEquipManager.h"
#include "PanelMultiplex.h"
#include "SceneMainCharacter.h"
#include "TaskManager.h"
#include "gamedata.h"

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
    // The top bar redraws after the other panels that follow these stores.
    constexpr int kAfterOthers = 1;
    auto reload = [this] { reloadPlayerInfo(); };
    _connections.push_back(SceneMainCharacter::signals().recruitChanged.connect(reload));
    _connections.push_back(CardTeamManager::signals().changed.connect(kAfterOthers, reload));
    _connections.push_back(MonsterCardManager::signals().cardUpdated.connect(
        kAfterOthers, [this](uint64_t) { reloadPlayerInfo(); }));
    _connections.push_back(HandBookData::signals().exchangeChanged.connect(kAfterOthers, reload));
    _connections.push_back(NewEquipManager::signals().fightPointChanged.connect(reload));
    _connections.push_back(TaskManager::signals().tasksChanged.connect([this] { updateTaskRedTipState(); }));
    _connections.push_back(
        TaskManager::signals().dailyColdChanged.connect([this](int) { updateTaskRedTipState(); }));
    _connections.push_back(
        GamePassInfo::signals().progressChanged.connect([this] { updateNewSpriteState(); }));
    _connections.push_back(gamedata::funEffectChanged().connect([this](int) { updateNewSpriteState(); }));
    _connections.push_back(
        gamedata::zhengZhanRedPointChanged().connect([this] { updateZhengZhanRedTipState(); }));
}

void GameMainUi::updateTaskRedTipState() {
    SceneMainCharacter* player = SceneMainCharacter::instance();
    const TaskManager* tasks = TaskManager::instance();
    _taskRedTip = (player->funIsUnlock(UNLOCK_DAILY_MISSION) &&
                   (tasks->cheackAnyDailyBoxCanGet() || tasks->hasFinishedDailyTask())) ||
                  (player->funIsUnlock(UNLOCK_TARGET_TASK) && tasks->hasFinishedTargetTask());
}

void GameMainUi::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}
