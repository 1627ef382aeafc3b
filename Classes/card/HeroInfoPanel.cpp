#include "HeroInfoPanel.h"

HeroInfoPanel* HeroInfoPanel::create() {
    HeroInfoPanel* panel = new HeroInfoPanel();
    panel->init();
    panel->autorelease();
    return panel;
}
