#include "ItemPanels.h"

#include <string>

#include "Package.h"

void RecoverHunPoResolve::onEnter() {
    CCBIPanel::onEnter();
    _resolved = Package::signals().soulsResolved.connect([this] { refreshView(); });
}

void RecoverHunPoResolve::onExit() {
    _resolved.disconnect();
    CCBIPanel::onExit();
}

void RecoverEquipResolve::onEnter() {
    CCBIPanel::onEnter();
    _decomposed = Package::signals().equipDecomposed.connect([this] { resetAfterRecover(); });
}

void RecoverEquipResolve::onExit() {
    _decomposed.disconnect();
    CCBIPanel::onExit();
}
