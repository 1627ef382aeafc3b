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
