#pragma once
// The GM view that test accounts see in every scene. Least form: an empty
// layer; the console button and the command list grow with the GM tools.
#include "engine/nodes/Layer.h"

class GmPanel : public engine::Layer {
  public:
    // A new, initialised, autoreleased view; null when init fails.
    static GmPanel* create();

  protected:
    GmPanel() = default;
};
