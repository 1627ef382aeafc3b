#pragma once
// A layer filled with one colour (modal shades, covers). Its opacity is the
// colour's alpha; the size defaults to the window's. Made without a colour
// (`init`, as the game's panels are) it is transparent black. Drawn into a
// picture it fills its content rectangle with the colour and opacity; it
// counts no draw call.
#include "engine/nodes/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    bool hasOpacity() const override { return true; }
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    void draw() override;

  protected:
    LayerColor() = default;
};

}  // namespace engine
