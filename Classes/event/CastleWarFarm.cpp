#include "CastleWarFarm.h"

#include "CastleWarData.h"

void CastleWarFarm::onEnter() {
    CCBIPanel::onEnter();
    CastleWarData::Signals& war = CastleWarData::signals();
    // Only a record of a lumber yard (place 1 or 3) concerns this panel; the
    // towns' records are the town panel's.
    _userData = war.userDataChanged.connect([this] {
        const uint32_t place = getCastleWarData()->getUserInfo().place();
        if (place == 1 || place == 3) {
            refreshView();
        }
    });
    _wood = war.woodChanged.connect([this] { refreshFarmLayer(); });
    refreshView();
}

void CastleWarFarm::onExit() {
    _userData.disconnect();
    _wood.disconnect();
    CCBIPanel::onExit();
}
