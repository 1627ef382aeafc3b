#pragma once
// The shell's answers to the UI framework (ui::UiServices), and the one place
// that hands the registry every area's panel makers: the shell links them all.
#include "AnimateActionManager.h"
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
    // SoundSystem::playEffect (..., 1).
    void playEffect(int soundId) override;
    void playEffect(const std::string& eventName) override;
    // gameconfig's channel id as a number (0 when it is not one).
    int getChannelID() override;
    // BattleEndLayer::cardDetail of the open battle-result panel.
    void showBattleEndCardDetail() override;
};

// Every area's animation-node kinds (each area's addAnimateKinds).
void addAllAnimateKinds(ui::AnimateKinds& kinds);

// Every area's panel makers (each area's addPanelMakers).
void addAllPanelMakers(ui::PanelMakers& makers);

// Installs the shell's services and every area's panel makers in the panel
// registry and initialises it (once; later calls change nothing). Main
// thread, at start-up.
void installUiServices();

// Installs the keyframe-extension hook (AnimateExtendDelegate) and creates and
// initialises the animation-node manager with every area's kinds (once).
// Called by installUiServices.
void installAnimateNodes();
// The teardown's part: the manager goes, the hook is cleared.
void releaseAnimateNodes();

}  // namespace app
