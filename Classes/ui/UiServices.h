#pragma once
// What the UI framework needs from the areas above it (the main screen, the
// shell), asked through one interface: each method's base body gives the
// default answer. The shell implements it once and installs it at start-up
// (GuiManager::setServices); without that the defaults hold.
#include <string>

class TopUILayerBase;
namespace engine {
class Layer;
}

namespace ui {

class UiServices {
  public:
    virtual ~UiServices() = default;
    // The top UI layer the registry keeps (autoreleased; the registry retains
    // it). Default: a plain TopUILayerBase.
    virtual TopUILayerBase* createTopUILayer();
    // A tutorial guide layer for a scene (autoreleased). Default: a plain layer.
    virtual engine::Layer* createGuideLayer();
    // Hands a touch on a masked screen to the tutorial scripts: event 25
    // (inside the guide layer), 29 (outside), 30 (moved), 31 (ended), at the
    // world location. Answers the scripts' result; default 0.
    virtual int maskEvent(int event, int x, int y);

    // Plays a sound effect once through the sound system (SoundSystem::
    // playEffect with flag 1), by sound id or by event name. Default: silent.
    virtual void playEffect(int soundId);
    virtual void playEffect(const std::string& eventName);
    // The distribution channel id; default 0 (read as channel 10000).
    virtual int getChannelID();
    // Opens the card detail of the open battle-result panel, when one is
    // open. Default: nothing.
    virtual void showBattleEndCardDetail();

    // The services that answer with the defaults.
    static UiServices* defaults();
};

}  // namespace ui
