#include "engine/nodes/Layer.h"

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter() {
    if (m_touchEnabled) {
        registerWithTouchDispatcher();
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (m_touchEnabled) {
        unregisterFromTouchDispatcher();
    }
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher::getInstance()->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
}

void Layer::unregisterFromTouchDispatcher() {
    if (TouchDispatcher* dispatcher = TouchDispatcher::getInstanceIfExists()) {
        dispatcher->removeDelegate(this);
    }
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) {
        return;
    }
    m_touchEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterFromTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    m_touchPriority = priority;
    if (TouchDispatcher* dispatcher = TouchDispatcher::getInstanceIfExists()) {
        if (dispatcher->isRegistered(this)) {
            dispatcher->setPriority(priority, this);
        }
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows == m_swallowsTouches) {
        return;
    }
    m_swallowsTouches = swallows;
    if (m_touchEnabled && isRunning()) {
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

}  // namespace engine
