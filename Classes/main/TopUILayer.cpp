#include "TopUILayer.h"

namespace {
bool g_shown = false;
int g_showCount = 0;
}  // namespace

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
