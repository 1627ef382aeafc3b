#include "GiftPanels.h"

#include "SceneMainCharacter.h"
#include "gamedata.h"

void GiveRewardPanel::onEnter() {
    CCBIPanel::onEnter();
    _gift = gamedata::caiwenjiChanged().connect([this] { refreshView(); });
}

void GiveRewardPanel::onExit() {
    _gift.disconnect();
    CCBIPanel::onExit();
}

void GetZhaoYunView::onEnter() {
    CCBIPanel::onEnter();
    _missions = SceneMainCharacter::signals().zhaoyunMissionsChanged.connect([this] { refreshView(); });
}

void GetZhaoYunView::onExit() {
    _missions.disconnect();
    CCBIPanel::onExit();
}
