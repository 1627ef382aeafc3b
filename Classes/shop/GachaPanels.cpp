#include "GachaPanels.h"

#include "SceneMainCharacter.h"

void GachaList::onEnter() {
    CCBIPanel::onEnter();
    _recruit = SceneMainCharacter::signals().recruitChanged.connect([this] { refreshView(); });
}

void GachaList::onExit() {
    _recruit.disconnect();
    CCBIPanel::onExit();
}

void GachaPanel::onEnter() {
    CCBIPanel::onEnter();
    _recruit = SceneMainCharacter::signals().recruitChanged.connect([this] { reloadGachaData(); });
}

void GachaPanel::onExit() {
    _recruit.disconnect();
    CCBIPanel::onExit();
}
