#include "GuildPanels.h"

#include "CmdHandler.h"
#include "GuiManager.h"
#include "GuildFB_main.pb.h"
#include "TableCatalogue.h"
#include "engine/director/Director.h"
#include "union.pb.h"

void ArmyJoinUi::sendMsgToRefreshApplyList() {
    CmdHandler::instance()->send_protomsg(Union::union_require_list());
}

void LegionRewardLayer::showLegionRewardLayer(int copyId) {
    GuiManager* gui = GuiManager::instance();
    Panel* panel = gui->getOrCreatePanel(msClassTypeName);
    auto* layer = panel != nullptr && panel->getTypeName() == msClassTypeName
                      ? static_cast<LegionRewardLayer*>(panel)
                      : nullptr;
    if (layer == nullptr) {
        return;
    }
    if (layer->getParent() == nullptr) {
        layer->ignoreAnchorPointForPosition(false);
        layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        layer->setPosition(win.width / 2, win.height / 2);
        gui->addPanel(layer);
    }
    layer->setCopyId(copyId);
}

void LegionRewardLayer::setCopyId(int copyId) {
    _copyId = copyId;
    const LegionRewardInfo* info = getLegionData()->getRewardInfoByID(copyId);
    _rewardInfo = info != nullptr ? *info : LegionRewardInfo();
}

LegionTreasureFindLayer* LegionTreasureFindLayer::showLegionTreasureFindLayer(int copyId) {
    GuiManager* gui = GuiManager::instance();
    Panel* panel = gui->getOrCreatePanel(msClassTypeName);
    auto* layer = panel != nullptr && panel->getTypeName() == msClassTypeName
                      ? static_cast<LegionTreasureFindLayer*>(panel)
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
    layer->setCopyId(copyId);
    return layer;
}

void LegionTreasureFindLayer::setCopyId(int copyId) {
    _copyId = copyId;
    const pb::GuildFB_main_main& row = tbx::GuildFB_main().get(static_cast<uint32_t>(copyId));
    _copyName = row.name();
    _openMinutes = row.time();
}
