#include "CastleRankList.h"

#include "CastleWarData.h"

void CastleRankList::onEnter() {
    CCBIPanel::onEnter();
    _rankChanged = CastleWarData::signals().rankChanged.connect([this] { refreshView(); });
}

void CastleRankList::onExit() {
    _rankChanged.disconnect();
    CCBIPanel::onExit();
}
