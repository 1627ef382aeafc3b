/*
 * Creates the layer, deleting it on failed init and autoreleasing it otherwise.
 */
#include "TopUILayerBase.h"

TopUILayerBase* TopUILayerBase::create() {
    TopUILayerBase* layer = new TopUILayerBase();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
