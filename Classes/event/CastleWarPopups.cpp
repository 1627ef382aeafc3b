/*
 * Fetches a panel by its class name and, if it has no parent yet, centres it on the top layer.
 */
#include "CastleWarPopups.h"

#include "GuiManager.h"
#include "TopUILayerBase.h"
#include "engine/director/Director.h"

namespace castlewar {

Panel* popupOnTop(const std::string& className, bool* added) {
    if (added != nullptr) {
        *added = false;
    }
    GuiManager* gui = GuiManager::instance();
    Panel* panel = gui->createPanel(className, false);
    // A panel of another type is refused, so a caller may rely on the class it asked for.
    if (panel == nullptr || panel->getTypeName() != className) {
        return nullptr;
    }
    // A panel already on stage is returned where it is, with added left false.
    if (panel->getParent() == nullptr) {
        TopUILayerBase* top = gui->getTopUILayer();
        if (top == nullptr) {
            return nullptr;
        }
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        panel->ignoreAnchorPointForPosition(false);
        panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        panel->setPosition(visible.width * 0.5f, visible.height * 0.5f);
        top->addChild(panel);
        if (added != nullptr) {
            *added = true;
        }
    }
    return panel;
}

}  // namespace castlewar
