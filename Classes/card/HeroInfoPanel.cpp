#include "HeroInfoPanel.h"

#include "SceneMainCharacter.h"

HeroInfoPanel* HeroInfoPanel::create() {
    HeroInfoPanel* panel = new HeroInfoPanel();
    panel->init();
    panel->autorelease();
    return panel;
}

void HeroInfoPanel::onEnter() {
    Panel::onEnter();
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] {
        if (HeroInfoLevelUp* layer = getLevelUpLayer()) {
            layer->updateLayer();
        }
    });
}

void HeroInfoPanel::onExit() {
    _mainData.disconnect();
    Panel::onExit();
}
