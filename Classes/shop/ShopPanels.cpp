#include "NewPvpShopPanel.h"
#include "RewardMainPanel.h"

RewardMainPanel* RewardMainPanel::create() {
    RewardMainPanel* panel = new RewardMainPanel();
    panel->init();
    panel->autorelease();
    return panel;
}

NewPvpShopPanel* NewPvpShopPanel::create() {
    NewPvpShopPanel* panel = new NewPvpShopPanel();
    panel->init();
    panel->autorelease();
    return panel;
}
