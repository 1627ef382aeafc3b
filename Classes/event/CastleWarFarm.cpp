#include "CastleWarFarm.h"

#include "CastleWarData.h"

void CastleWarFarm::onEnter() {
    CCBIPanel::onEnter();
    CastleWarData::Signals& war = CastleWarData::signals();
    _userData = war.userDataChanged.connect([this] { refreshView(); });
    _wood = war.woodChanged.connect([this] { refreshFarmLayer(); });
    refreshView();
}

void CastleWarFarm::onExit() {
    _userData.disconnect();
    _wood.disconnect();
    CCBIPanel::onExit();
}
