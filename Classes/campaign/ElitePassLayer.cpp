#include "ElitePassLayer.h"

#include "GamePassInfo.h"

void ElitePassLayer::onEnter() {
    CCBIPanel::onEnter();
    GamePassInfo::Signals& progress = GamePassInfo::signals();
    _starRewards = progress.starRewardsChanged.connect([this] { updateLayer(_chapter); });
    _swept = progress.sweepRewarded.connect([this] { updateLayer(_chapter); });
}

void ElitePassLayer::onExit() {
    _swept.disconnect();
    _starRewards.disconnect();
    CCBIPanel::onExit();
}
