#include "HeroSellPanel.h"

#include "MonsterCardManager.h"

void HeroSellPanel::onEnter() {
    CCBIPanel::onEnter();
    _resolved = MonsterCardManager::signals().heroesResolved.connect([this] {
        reloadData();
        refreshView();
    });
}

void HeroSellPanel::onExit() {
    _resolved.disconnect();
    CCBIPanel::onExit();
}
