/*
 * Builds both layers through one helper, so each creator returns an initialised, autoreleased
 * object, or null when init fails.
 */
#include "GmPanel.h"
#include "HelloWorld.h"

namespace {

template <class T>
T* made(T* layer) {
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace

GmPanel* GmPanel::create() {
    return made(new GmPanel());
}

HelloWorld* HelloWorld::create() {
    return made(new HelloWorld());
}
