#include "NextMapLayer.h"

#include "GuiManager.h"
#include "TopUILayerBase.h"
#include "engine/director/Director.h"
#include "gamedata.h"

void NextMapLayer::showNextMapLayer(bool normal) {
    gamedata::instance()->setChapterType(normal ? 1 : 2);
    GuiManager* gui = GuiManager::instance();
    Panel* panel = gui->getOrCreatePanel(msClassTypeName);
    engine::Node* top = gui->getTopUILayer();
    if (panel == nullptr || panel->getTypeName() != msClassTypeName || top == nullptr ||
        panel->getParent() != nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->ignoreAnchorPointForPosition(false);
    panel->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    top->addChild(panel);
}
