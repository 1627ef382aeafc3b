#include "XunBaoPanels.h"

#include "XunBaoManager.h"

void XunBaoMain::onEnter() {
    CCBIPanel::onEnter();
    _data = XunBaoManager::signals().searchDataChanged.connect([this] { refreshView(); });
}

void XunBaoMain::onExit() {
    _data.disconnect();
    CCBIPanel::onExit();
}

void XunBaoDoing::onEnter() {
    CCBIPanel::onEnter();
    _text = XunBaoManager::signals().searchTextChanged.connect([this] { refreshView(); });
    // The search is over: the store asks for the new state, this panel goes.
    _ended = XunBaoManager::signals().searchEnded.connect([this] { removeFromParent(); });
}

void XunBaoDoing::onExit() {
    _text.disconnect();
    _ended.disconnect();
    CCBIPanel::onExit();
}

void XunBaoRewardGet::onEnter() {
    CCBIPanel::onEnter();
    _reward = XunBaoManager::signals().rewardChanged.connect([this] { refreshView(); });
}

void XunBaoRewardGet::onExit() {
    _reward.disconnect();
    CCBIPanel::onExit();
}
