#include "ShellUiServices.h"

#include "GuiManager.h"
#include "TopUILayer.h"

namespace app {

TopUILayerBase* ShellUiServices::createTopUILayer() {
    return TopUILayer::create();
}

void installUiServices() {
    static ShellUiServices services;
    GuiManager* registry = GuiManager::instance();
    registry->setServices(&services);
    registry->init();
}

}  // namespace app
