#include "CastleWarMapLayer.h"

#include "CastleWarData.h"

void CastleWarMapLayer::onEnter() {
    CCBIPanel::onEnter();
    CastleWarData::Signals& war = CastleWarData::signals();
    _cityData = war.cityDataChanged.connect([this] {
        updateLayer();
        resetUpdateTime();
    });
    _userData = war.userDataChanged.connect([this] { updateLayer(); });
}

void CastleWarMapLayer::onExit() {
    _cityData.disconnect();
    _userData.disconnect();
    CCBIPanel::onExit();
}
