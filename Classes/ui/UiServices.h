#pragma once
// What the UI framework needs from the areas above it (the main screen, the
// shell), asked through one interface: each method's base body gives the
// default answer. The shell implements it once and installs it at start-up
// (GuiManager::setServices); without that the defaults hold.
class TopUILayerBase;

namespace ui {

class UiServices {
  public:
    virtual ~UiServices() = default;
    // The top UI layer the registry keeps (autoreleased; the registry retains
    // it). Default: a plain TopUILayerBase.
    virtual TopUILayerBase* createTopUILayer();

    // The services that answer with the defaults.
    static UiServices* defaults();
};

}  // namespace ui
