#pragma once
// Helpers of the touch tests: a running scene of the window's size, taps in
// design points, and a scene that routes touches the way the game's base
// scene does (claims through the touched-child lookup, forwards the rest).
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

namespace touchtest {

// Frame and design of 480 x 320 at scale 1: design y = 320 - frame y.
inline engine::Scene* runScene(engine::Director* director) {
    director->getOpenGLView()->setFrameSize(480, 320);
    director->getOpenGLView()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    return scene;
}

inline void down(float x, float y, int id = 0) {
    engine::TouchDispatcher::getInstance()->handleTouchBegan(id, x, 320.0f - y);
}
inline void move(float x, float y, int id = 0) {
    engine::TouchDispatcher::getInstance()->handleTouchMoved(id, x, 320.0f - y);
}
inline void up(float x, float y, int id = 0) {
    engine::TouchDispatcher::getInstance()->handleTouchEnded(id, x, 320.0f - y);
}
inline void tap(float x, float y) {
    down(x, y);
    up(x, y);
}

// A node of a given size at a given place, anchored at its bottom left.
template <class T>
T* place(T* node, float x, float y, float w, float h) {
    node->setAnchorPoint(engine::Vec2(0, 0));
    node->setPosition(x, y);
    node->setContentSize(engine::Size(w, h));
    return node;
}

// Routes like the game's base scene: priority -256, swallowing.
class RoutingLayer : public engine::Layer {
  public:
    static RoutingLayer* create() {
        auto* layer = new RoutingLayer();
        layer->init();
        layer->setAnchorPoint(engine::Vec2(0, 0));
        layer->setTouchPriority(-256);
        layer->setSwallowsTouches(true);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool ccTouchBegan(engine::Touch* touch) override {
        target = getTouchedChild(touch);
        return target != nullptr;
    }
    void ccTouchMoved(engine::Touch* touch) override {
        if (target != nullptr) {
            target->ccTouchMoved(touch);
        }
    }
    void ccTouchEnded(engine::Touch* touch) override {
        if (target != nullptr) {
            target->ccTouchEnded(touch);
        }
        target = nullptr;
    }
    engine::Node* target = nullptr;
};

}  // namespace touchtest
