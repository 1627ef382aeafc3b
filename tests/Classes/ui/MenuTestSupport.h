#pragma once
// Shared pieces of the menu widget tests: pictures in the sprite-frame cache,
// touches in design points on the UI fixture's 640 x 960 window, and a layer
// beneath the widgets that records the touches reaching it.
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

namespace menutest {

// A plain white picture of that size in the frame cache under the name.
inline void addFrame(const std::string& name, unsigned width, unsigned height) {
    auto* image = new engine::Image();
    const std::vector<unsigned char> white(size_t(width) * height * 4, 255);
    image->initWithRawData(white.data(), width, height);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, name);
    image->release();
    const engine::Rect rect(0, 0, float(width), float(height));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, rect, false, engine::Vec2(0, 0), rect.size), name);
}

// Touches in design points (origin bottom left) of the 640 x 960 window.
inline void down(float x, float y, int id = 0) {
    engine::TouchDispatcher::getInstance()->handleTouchBegan(id, x, 960.0f - y);
}
inline void move(float x, float y, int id = 0) {
    engine::TouchDispatcher::getInstance()->handleTouchMoved(id, x, 960.0f - y);
}
inline void up(float x, float y, int id = 0) {
    engine::TouchDispatcher::getInstance()->handleTouchEnded(id, x, 960.0f - y);
}
inline void tap(float x, float y) {
    down(x, y);
    up(x, y);
}

inline int priorityOf(engine::TouchDelegate* delegate) {
    return engine::TouchDispatcher::getInstance()->getPriority(delegate);
}

// Claims every touch that reaches it, at priority 10 (below every widget).
class Beneath : public engine::Layer {
  public:
    static Beneath* create() {
        auto* layer = new Beneath();
        layer->init();
        layer->setTouchPriority(10);
        layer->setSwallowsTouches(true);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool ccTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Records every report of a widget: the sender and what the widget said then.
template <class Widget>
class Reports : public engine::Ref {
  public:
    void heard(engine::Ref* sender) { senders.push_back(static_cast<Widget*>(sender)); }
    std::vector<Widget*> senders;
};

}  // namespace menutest
