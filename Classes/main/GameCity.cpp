#include "GameCity.h"

#include "CheckinManager.h"
#include "DataPool.h"
#include "FriendManager.h"
#include "HandBookManager.h"
#include "MailManager.h"
#include "MakeMoneyTreeManager.h"
#include "SceneMainCharacter.h"
#include "XunBaoManager.h"
#include "gamedata.h"

void GameCity::onEnter() {
    CCBIPanel::onEnter();
    _connections.push_back(
        SceneMainCharacter::signals().mainDataChanged.connect([this] { updateRewardRedPoint(); }));
    _connections.push_back(
        CheckinManager::signals().summaryChanged.connect([this] { updateRewardRedPoint(); }));
    _connections.push_back(gamedata::residentsChanged().connect([this] { refreshView(); }));
    _connections.push_back(gamedata::caiwenjiChanged().connect([this] { refreshView(); }));
    _connections.push_back(XunBaoManager::signals().searchDataChanged.connect([this] { refreshView(); }));
    _connections.push_back(
        MakeMoneyTreeManager::signals().stateChanged.connect([this] { updateMakeMoneyInfo(); }));
    _connections.push_back(DataPool::signals().castleWarOnChanged.connect([this](bool) { refreshView(); }));
    _connections.push_back(gamedata::residentReady().connect([this] { refreshView(); }));
    _connections.push_back(gamedata::mealTimesChanged().connect([this] { refreshView(); }));
    _connections.push_back(gamedata::activitiesChanged().connect([this] { updateHaveFinishAct(); }));
    _connections.push_back(
        HandBookManager::signals().redPointChanged.connect([this] { updateHBRedPoint(); }));
    _connections.push_back(
        MailManager::signals().mailChanged.connect([this](uint32_t) { updateHasNewMail(); }));
    _connections.push_back(FriendManager::signals().giftsChanged.connect([this] { refreshView(); }));
}

void GameCity::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}

void GameCity::playResidentRewardAct(int index, const std::vector<uint32_t>& amounts) {
    _rewardIndex = index;
    _rewardGold = 0;
    _rewardGems = 0;
    if (amounts.size() == 1) {
        _rewardGold = amounts[0];
    } else if (amounts.size() >= 2) {
        _rewardGold = amounts[1];
        _rewardGems = amounts[0];
    }
}
