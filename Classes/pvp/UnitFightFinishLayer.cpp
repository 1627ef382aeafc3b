/*
 * Shows a season's final result from the record handed to it. The static entry point creates,
 * centres and fills the panel, in that order, and a panel that already has a parent is returned
 * untouched. Closing clears the store's flag as well as removing the panel.
 */
#include "UnitFightFinishLayer.h"

#include <cstdio>

#include "GuiManager.h"
#include "LabelDrawing.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "UnitFightData.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "unitdata.pb.h"

UnitFightFinishLayer* UnitFightFinishLayer::showUnitFightFinishLayer(const csvrBattle::ActivityEnd& info) {
    auto* panel = dynamic_cast<UnitFightFinishLayer*>(GuiManager::instance()->createPanel(msClassTypeName));
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    // The parent test tells a new panel from one already on show: just a panel without a parent
    // goes on to be placed and filled.
    if (panel == nullptr || panel->getParent() != nullptr || top == nullptr) {
        return panel;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Makes the position refer to the anchor, set to the panel's middle below. For a visible area
    // of 960 by 640 the middle then sits at 480, 320.
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    top->addChild(panel, kZOrder);
    panel->updateLayer(info);
    return panel;
}

UnitFightFinishLayer::UnitFightFinishLayer()
    : _members{"unitfightfinishlayer",
               {ZOV_MEMBER("score", _score), ZOV_MEMBER("rank", _rank), ZOV_MEMBER("raceInfo", _raceInfo),
                ZOV_MEMBER("icon", _icon)}} {}

bool UnitFightFinishLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler UnitFightFinishLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                           const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        // The layout's selector name differs from the method it leads to; renaming one does not
        // require renaming the other, but this string must match the layout.
        return engine::controlHandler(this, &UnitFightFinishLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void UnitFightFinishLayer::onEnter() {
    CCBIPanel::onEnter();
    // Paired with the unlock in onExit; each entry must be matched by one exit, or the lock
    // outlives the screen.
    alleventlock();
}

void UnitFightFinishLayer::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

void UnitFightFinishLayer::updateLayer(const csvrBattle::ActivityEnd& info) {
    // Takes its own copy, so getInfo stays valid after the caller's message is gone.
    _info.CopyFrom(info);
    char text[1024];
    // The season number goes into the title: race id 7 gives "第7赛期结束".
    std::snprintf(text, sizeof text, "第%u赛期结束", static_cast<unsigned>(info.race_id()));
    ui::setText(_raceInfo, text);
    ui::setText(_rank, std::to_string(info.rank()));
    ui::setText(_score, std::to_string(info.score()));
    ui::showFrame(_icon, tbx::unitdata(info.leaderid()).artres() + "_DT.png");
}

void UnitFightFinishLayer::close() {
    // Cleared before the parent test, so the wait ends even when the panel is not on the stage.
    getUnitFightData()->setShowFinish(false);
    if (getParent() != nullptr) {
        // The extra reference lasts until the autorelease pool drains. Without it, removal could
        // destroy the panel while its own button callback is still running.
        retain();
        autorelease();
        removeFromParent();
    }
}

void UnitFightFinishLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    close();
}
