#include "EnterGameLayer.h"

namespace {
bool g_open = false;
int g_accessState = 0;
int g_autoLogins = 0;
}  // namespace

bool EnterGameLayer::isOpen() {
    return g_open;
}

void EnterGameLayer::setOpen(bool open) {
    g_open = open;
    if (!open) {
        g_accessState = 0;
        g_autoLogins = 0;
    }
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

void EnterGameLayer::AccessStateWithBool(int state) {
    if (state >= 1 && state <= 3) {
        g_accessState = state;
    }
}

int EnterGameLayer::getAccessState() {
    return g_accessState;
}

void EnterGameLayer::autoLoginDelay() {
    // The log-in action is not built yet: the delayed run is counted.
    ++g_autoLogins;
}

int EnterGameLayer::getAutoLoginCount() {
    return g_autoLogins;
}
