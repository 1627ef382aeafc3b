#pragma once
// A layer filled with one colour (modal shades, covers). Its opacity is the
// colour's alpha; the size defaults to the window's.
#include "engine/nodes/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    bool hasOpacity() const override { return true; }
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

  protected:
    LayerColor() = default;
};

}  // namespace engine
