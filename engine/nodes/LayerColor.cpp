/*
 * Fills a rectangle with one colour: each way of making a layer ends in `initWithColor`, which
 * splits the colour into node colour and opacity for `draw` to join again.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/render/Compositor.h"
#include "engine/render/RenderContext.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    // Autoreleased only after init succeeds, so the failure path can delete directly; a caller
    // keeping the layer must retain it or add it to a parent.
    layer->autorelease();
    return layer;
}

bool LayerColor::init() {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.0f, 0.0f));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw() {
    Image* target = RenderContext::currentTarget();
    // After plain `init` the opacity is 0, so nothing is filled until `setOpacity` raises it.
    if (target == nullptr || getOpacity() == 0) {
        return;
    }
    Compositor::fillQuad(*target, RenderContext::currentTransform(), getContentSize(),
                         Color4F(getColor(), getOpacity()), BlendFunc());
}

}  // namespace engine
