#pragma once
// The shell's answers to the UI framework (ui::UiServices), and the one place
// that hands the registry every area's panel makers: the shell links them all.
#include "PanelMakers.h"
#include "UiServices.h"

namespace app {

class ShellUiServices : public ui::UiServices {
  public:
    // The main screen's TopUILayer.
    TopUILayerBase* createTopUILayer() override;
    // The main screen's GuideLayer.
    engine::Layer* createGuideLayer() override;
    // LuaHandleMsg::executeLuaScript with the location.
    int maskEvent(int event, int x, int y) override;
};

// Every area's panel makers (each area's addPanelMakers).
void addAllPanelMakers(ui::PanelMakers& makers);

// Installs the shell's services and every area's panel makers in the panel
// registry and initialises it (once; later calls change nothing). Main
// thread, at start-up.
void installUiServices();

}  // namespace app
