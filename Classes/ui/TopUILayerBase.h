#pragma once
// What the UI framework knows of the top UI layer: the full-window layer above
// every scene's content that holds the stacked panels, the tips and prompts.
// The main screen's TopUILayer derives from it; the registry makes one through
// ui::UiServices::createTopUILayer.
#include "engine/nodes/Layer.h"

class TopUILayerBase : public engine::Layer {
  public:
    // A new, initialised, autoreleased layer; null when init fails.
    static TopUILayerBase* create();
    // Clears the notice tip shown over the screen (the main screen's layer
    // shows one; the base has none).
    virtual void clearNoticeTip() {}

  protected:
    TopUILayerBase() = default;
};
