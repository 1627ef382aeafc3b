#include "ArmyHelperMainUI.h"

#include "LegionData.h"

void ArmyHelperMainUI::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.dispatchedChanged.connect([this] { updateBaseInfo(); }));
    _connections.push_back(store.hireListChanged.connect([this] { updateBaseInfo(); }));
}

void ArmyHelperMainUI::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}
