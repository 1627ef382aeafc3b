/*
 * Announces a found dungeon in a popup on the top UI layer, filled from a single GuildFB_main row.
 * The show method gets the panel from GuiManager, and only a panel without a parent is centred,
 * filled and attached. The button detaches it, which runs onExit and returns the event lock to
 * normal.
 */
#include "LegionTreasureFindLayer.h"

#include <cstdio>

#include "GuiManager.h"
#include "GuildFB_main.pb.h"
#include "GuildUi.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

LegionTreasureFindLayer* LegionTreasureFindLayer::showLegionTreasureFindLayer(int copyId) {
    GuiManager* gui = GuiManager::instance();
    auto* layer = dynamic_cast<LegionTreasureFindLayer*>(gui->getOrCreatePanel(msClassTypeName));
    // Covers two cases with one return: null when the panel could not be had, otherwise the popup
    // that is already attached, without calling updateLayer again.
    if (layer == nullptr || layer->getParent() != nullptr) {
        return layer;  // one already up keeps its dungeon
    }
    engine::Node* top = gui->getTopUILayer();
    if (top == nullptr) {
        return nullptr;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // With the anchor honoured and set to the middle, the position below names the panel's centre:
    // a visible size of 960 by 640 puts it at (480, 320).
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    // Filled before it is attached, so the popup has its texts and picture by the time onEnter
    // runs.
    layer->updateLayer(copyId);
    top->addChild(layer);
    return layer;
}

LegionTreasureFindLayer::LegionTreasureFindLayer()
    : _members{"legiontreasurefindlayer",
               {ZOV_MEMBER("battleNameLabel", _battleNameLabel), ZOV_MEMBER("openTimeLabel", _openTimeLabel),
                ZOV_MEMBER("m_pTreaBkg", _treaBkg)}} {}

void LegionTreasureFindLayer::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

void LegionTreasureFindLayer::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

bool LegionTreasureFindLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LegionTreasureFindLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &LegionTreasureFindLayer::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LegionTreasureFindLayer::updateLayer(int copyId) {
    const pb::GuildFB_main_main& row = tbx::GuildFB_main().get(static_cast<uint32_t>(copyId));
    guild::setText(_battleNameLabel, row.name());
    char text[1024];
    // A row time of 30 gives "30分钟", the number followed by the word for minutes; snprintf keeps
    // the text within the buffer.
    std::snprintf(text, sizeof text, "%d分钟", static_cast<int>(row.time()));
    guild::setText(_openTimeLabel, text);
    ui::showFrame(_treaBkg, row.artui());
}

void LegionTreasureFindLayer::buttonCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}
