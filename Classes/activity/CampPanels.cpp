#include "CampPanels.h"

#include <cstdio>

#include "XunBaoManager.h"
#include "gamedata.h"

void CampPanel::onEnter() {
    CCBIPanel::onEnter();
    _canEat = gamedata::canEatChanged().connect([this] { updataRewardBtn(); });
    _searchText = XunBaoManager::signals().searchTextChanged.connect([this] { refreshView(); });
    _penalty = XunBaoManager::signals().penaltyChanged.connect([this] { refreshView(); });
}

void CampPanel::onExit() {
    _canEat.disconnect();
    _searchText.disconnect();
    _penalty.disconnect();
    CCBIPanel::onExit();
}

void CampPanel::updataRewardBtn() {
    _rewardLit = gamedata::instance()->getCanEat();
}

std::string EatBunsGetLayer::shareText(uint32_t share) {
    char text[32];
    std::snprintf(text, sizeof(text), "%0.2f%%", static_cast<double>(share) / 100.0);
    return text;
}

void EatBunsLayer::updateLayerInfo(bool canEat, uint32_t best, uint32_t share) {
    gamedata* session = gamedata::instance();
    session->setSelfMaxEat(static_cast<int32_t>(best));
    session->setMoreSeverEat(static_cast<int32_t>(share));
    _bestText = std::to_string(best);
    _shareText = EatBunsGetLayer::shareText(share);
    _eatEnabled = canEat;
}

void EatBunsGetLayer::initView(uint32_t tili, bool top, uint32_t eaten, uint32_t share) {
    char text[64];
    std::snprintf(text, sizeof(text), "总共获得%d点体力", static_cast<int>(tili));
    _tiliText = text;
    _eatenText = std::to_string(eaten);
    _shareText = shareText(share);
    _top = top;
    gamedata* session = gamedata::instance();
    session->setEatBunsNum(eaten);
    session->setEatBunsRank(share);
}
