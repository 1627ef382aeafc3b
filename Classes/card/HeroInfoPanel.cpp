#include "HeroInfoPanel.h"

#include "SceneMainCharacter.h"

void HeroInfoPanel::onEnter() {
    CCBIPanel::onEnter();
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] {
        if (HeroInfoLevelUp* layer = getLevelUpLayer()) {
            layer->updateLayer();
        }
    });
}

void HeroInfoPanel::onExit() {
    _mainData.disconnect();
    CCBIPanel::onExit();
}
