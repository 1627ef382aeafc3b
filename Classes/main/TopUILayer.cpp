#include "TopUILayer.h"

#include "GuiManager.h"

namespace {
bool g_shown = false;
int g_showCount = 0;
}  // namespace

TopUILayer* TopUILayer::create() {
    TopUILayer* layer = new TopUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void TopUILayer::ShowNoRewardView() {
    if (g_shown) {
        return;
    }
    g_shown = true;
    ++g_showCount;
}

bool TopUILayer::isNoRewardViewShown() {
    return g_shown;
}

void TopUILayer::hideNoRewardView() {
    g_shown = false;
}

int TopUILayer::getNoRewardViewShowCount() {
    return g_showCount;
}

void TopUILayer::exitToLoginLayer() {
    stopAllActions();
    scheduleOnce(
        "exitToLoginLayer", [](float) { GuiManager::instance()->switchToScene("EnterGame"); }, 0.03f);
}
