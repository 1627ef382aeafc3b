#pragma once
// The hero recycling and rebirth panel ("HuishouChongsheng"). Least form:
// while on screen it rebuilds its rebirth candidates whenever a rebirth's
// returns arrive (the card store's `rebirthReturned`); the candidate list and
// its buttons grow with the card bag.
#include "CCBIPanel.h"
#include "MonsterCardManager.h"
#include "Signal.h"

class HeroRebornPanel : public CCBIPanel {
    ZOV_PANEL(HeroRebornPanel, CCBIPanel)

  public:
    void onEnter() override {
        CCBIPanel::onEnter();
        _rebirthReturned =
            MonsterCardManager::signals().rebirthReturned.connect([this] { updateBaseInfo(); });
    }
    void onExit() override {
        _rebirthReturned.disconnect();
        CCBIPanel::onExit();
    }
    // Rebuilds the list of rebirth candidates.
    virtual void updateBaseInfo() {}

  private:
    Zov::Connection _rebirthReturned;
};
