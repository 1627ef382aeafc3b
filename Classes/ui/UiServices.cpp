#include "UiServices.h"

#include "TopUILayerBase.h"

namespace ui {

TopUILayerBase* UiServices::createTopUILayer() {
    return TopUILayerBase::create();
}

UiServices* UiServices::defaults() {
    static UiServices services;
    return &services;
}

}  // namespace ui
