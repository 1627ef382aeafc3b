#include "ArmyMainUi.h"

#include "LegionData.h"

void ArmyMainUi::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.guildInfoChanged.connect([this] { refreshView(); }));
    _connections.push_back(store.memberInfoChanged.connect([this] { refreshView(); }));
    _connections.push_back(store.dispatchedChanged.connect([this] { refreshView(); }));
}

void ArmyMainUi::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}
