#include "ArmyHelperChoose.h"

#include "LegionData.h"

void ArmyHelperChoose::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.dispatchableChanged.connect([this] { refreshTableView(); }));
}

void ArmyHelperChoose::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}
