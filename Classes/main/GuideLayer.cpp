/*
 * Keeps the tutorial's mask nodes in a container and tests touches against their boxes. init has
 * to run before masks are added, because addMask ignores nodes while there is no container.
 * Clearing the layer detaches the container and puts it back, masks included.
 */
#include "GuideLayer.h"

#include <climits>

#include "engine/input/Touch.h"

GuideLayer* GuideLayer::create() {
    GuideLayer* layer = new GuideLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GuideLayer::init() {
    // A repeated init keeps the existing container instead of adding a second one.
    if (_masks == nullptr) {
        _masks = engine::Node::create();
        addChild(_masks);
    }
    return engine::Layer::init();
}

void GuideLayer::addMask(engine::Node* node) {
    if (_masks != nullptr && node != nullptr) {
        _masks->addChild(node);
    }
}

void GuideLayer::removeMask() {
    if (_masks != nullptr) {
        _masks->removeAllChildrenWithCleanup(true);
    }
}

void GuideLayer::removeAllChildrenWithCleanup(bool cleanup) {
    if (_masks == nullptr) {
        engine::Layer::removeAllChildrenWithCleanup(cleanup);
        return;
    }
    engine::Node* masks = _masks;
    // This extra reference keeps the container alive while the base class drops its children;
    // addChild then takes its own, and the extra one is given back.
    masks->retain();
    engine::Layer::removeAllChildrenWithCleanup(cleanup);
    addChild(masks);
    masks->release();
}

bool GuideLayer::isTouchInside(engine::Touch* touch) {
    if (touch == nullptr || getParent() == nullptr) {
        return false;
    }
    // The container sits at the layer's origin untransformed, so its
    // children's boxes are in the layer's space.
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    if (_masks == nullptr || _masks->getChildrenCount() == 0) {
        return false;
    }
    for (engine::Node* mask : _masks->getChildren()) {
        if (mask == nullptr) {
            return false;
        }
        if (mask->boundingBox().containsPoint(local)) {
            return true;
        }
    }
    return false;
}

void GuideLayer::registerScriptTouchHandler(int handler, bool, int, bool) {
    engine::Layer::registerScriptTouchHandler(handler, false, INT_MIN, false);
}
