#include "UiServices.h"

#include "TopUILayerBase.h"
#include "engine/nodes/Layer.h"

namespace ui {

TopUILayerBase* UiServices::createTopUILayer() {
    return TopUILayerBase::create();
}

engine::Layer* UiServices::createGuideLayer() {
    return engine::Layer::create();
}

int UiServices::maskEvent(int, int, int) {
    return 0;
}

UiServices* UiServices::defaults() {
    static UiServices services;
    return &services;
}

}  // namespace ui
