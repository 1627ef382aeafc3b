#include "EnterGameLayer.h"

namespace {
bool g_open = false;
}  // namespace

bool EnterGameLayer::isOpen() {
    return g_open;
}

void EnterGameLayer::setOpen(bool open) {
    g_open = open;
}

void EnterGameLayer::reloadLogin() {
    if (!g_open) {
        return;
    }
    // The log-in form is not built yet: nothing to reload.
}

void EnterGameLayer::ForceToRestartLoginAction() {
    if (!g_open) {
        return;
    }
    // The login sequence restarts from the form, which is not built yet.
}

void EnterGameLayer::waitTurnToLogoScene() {
    if (!g_open) {
        return;
    }
    // The logo scene is not built yet.
}
