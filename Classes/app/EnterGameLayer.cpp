#include "EnterGameLayer.h"

namespace {
bool g_open = false;
std::vector<std::string>& record() {
    static std::vector<std::string> calls;
    return calls;
}
}  // namespace

bool EnterGameLayer::isOpen() {
    return g_open;
}

void EnterGameLayer::setOpen(bool open) {
    g_open = open;
}

void EnterGameLayer::reloadLogin() {
    if (g_open) {
        record().push_back("reloadLogin");
    }
}

void EnterGameLayer::ForceToRestartLoginAction() {
    if (g_open) {
        record().push_back("ForceToRestartLoginAction");
    }
}

void EnterGameLayer::waitTurnToLogoScene() {
    if (g_open) {
        record().push_back("waitTurnToLogoScene");
    }
}

const std::vector<std::string>& EnterGameLayer::calls() {
    return record();
}

void EnterGameLayer::clearCalls() {
    record().clear();
}
