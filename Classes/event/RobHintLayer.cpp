#include "RobHintLayer.h"

#include "GuiManager.h"
#include "engine/director/Director.h"

RobHintLayer* RobHintLayer::showRobHintLayer(int kind, uint64_t tarCharId) {
    GuiManager* gui = GuiManager::instance();
    Panel* panel = gui->getOrCreatePanel(msClassTypeName);
    auto* layer = panel != nullptr && panel->getTypeName() == msClassTypeName
                      ? static_cast<RobHintLayer*>(panel)
                      : nullptr;
    if (layer == nullptr) {
        return nullptr;
    }
    if (layer->getParent() == nullptr) {
        layer->ignoreAnchorPointForPosition(false);
        layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        layer->setPosition(win.width / 2, win.height / 2);
        gui->addPanel(layer);
    }
    layer->_kind = kind;
    layer->_tarCharId = tarCharId;
    return layer;
}
