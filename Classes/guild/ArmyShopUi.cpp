#include "ArmyShopUi.h"

#include "LegionData.h"

void ArmyShopUi::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.guildInfoChanged.connect([this] { refreshView(); }));
    _connections.push_back(store.shopChanged.connect([this] { refreshView(); }));
}

void ArmyShopUi::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}
