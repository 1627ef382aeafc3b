#include "ArmyReward.h"

#include "LegionData.h"

void ArmyReward::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.guildInfoChanged.connect([this] { refreshView(); }));
    _connections.push_back(store.welfareChanged.connect([this] { refreshView(); }));
}

void ArmyReward::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}
