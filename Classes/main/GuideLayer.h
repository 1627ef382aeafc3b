#pragma once
// The tutorial's guide layer: every scene holds two (ZovScene). Least form: a
// plain layer; the tutorial's masks and pointers grow here.
#include "engine/nodes/Layer.h"

class GuideLayer : public engine::Layer {
  public:
    // A new, initialised, autoreleased layer; null when init fails.
    static GuideLayer* create();

  protected:
    GuideLayer() = default;
};
