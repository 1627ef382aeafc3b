#pragma once
// The shell's answers to the UI framework (ui::UiServices): the shell links
// every area, so it can hand the registry the main screen's classes.
#include "UiServices.h"

namespace app {

class ShellUiServices : public ui::UiServices {
  public:
    // The main screen's TopUILayer.
    TopUILayerBase* createTopUILayer() override;
    // The panels of the main screen, the card collection and the shop.
    void registerPanelClasses(ZovGuiManager& registry) override;
};

// Installs the shell's services in the panel registry and initialises it
// (once; later calls change nothing). Main thread, at start-up.
void installUiServices();

}  // namespace app
