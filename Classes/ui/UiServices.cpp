/*
 * Answers with plain layers, zeros or no action, and shares one instance that does so.
 */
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

void UiServices::playEffect(int) {}

void UiServices::playEffect(const std::string&) {}

int UiServices::getChannelID() {
    return 0;
}

void UiServices::showBattleEndCardDetail() {}

UiServices* UiServices::defaults() {
    // Made on the first call and kept until the program ends; callers must not delete it.
    static UiServices services;
    return &services;
}

}  // namespace ui
