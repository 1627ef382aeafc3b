#include "RedCliffRank.h"

#include "RedBattleData.h"

void RedCliffRank::onEnter() {
    CCBIPanel::onEnter();
    _rankChanged = RedBattleData::signals().rankChanged.connect([this] { refreshView(); });
}

void RedCliffRank::onExit() {
    _rankChanged = Zov::Connection();
    CCBIPanel::onExit();
}
