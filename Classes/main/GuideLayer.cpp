#include "GuideLayer.h"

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
    masks->retain();
    engine::Layer::removeAllChildrenWithCleanup(cleanup);
    addChild(masks);
    masks->release();
}
