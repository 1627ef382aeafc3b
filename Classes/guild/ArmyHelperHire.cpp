#include "ArmyHelperHire.h"

#include "LegionData.h"

void ArmyHelperHire::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.hireListChanged.connect([this] { updataBaseInfo(); }));
}

void ArmyHelperHire::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}
