#include "GiftPanels.h"

#include "gamedata.h"

void GiveRewardPanel::onEnter() {
    CCBIPanel::onEnter();
    _gift = gamedata::caiwenjiChanged().connect([this] { refreshView(); });
}

void GiveRewardPanel::onExit() {
    _gift.disconnect();
    CCBIPanel::onExit();
}
