#include "RobHintLayer.h"

#include "GuiManager.h"

RobHintLayer* RobHintLayer::showRobHintLayer(int kind, uint64_t tarCharId) {
    auto* layer = GuiManager::instance()->showCentredPanel<RobHintLayer>();
    if (layer == nullptr) {
        return nullptr;
    }
    layer->_kind = kind;
    layer->_tarCharId = tarCharId;
    return layer;
}
