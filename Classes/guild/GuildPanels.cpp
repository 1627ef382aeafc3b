/*
 * Connects guild-dungeon panels to the store's signals while they are on screen, and opens two of
 * them for a given dungeon copy. The opening functions show the panel first and then pass the copy
 * id, which loads the data the panel keeps.
 */
#include "GuildPanels.h"

#include "GuiManager.h"
#include "GuildFB_main.pb.h"
#include "TableCatalogue.h"
#include "engine/director/Director.h"

void LegionPublishLayer::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.noticePublished.connect([this] { updateLayer(); }));
    _connections.push_back(store.copyPublished.connect([this] { updateLayer(); }));
}

void LegionPublishLayer::onExit() {
    // The callbacks capture this, so they are dropped before the panel leaves the screen.
    _connections.clear();
    CCBIPanel::onExit();
}

void LegionRewardLayer::onEnter() {
    CCBIPanel::onEnter();
    _connections.push_back(LegionData::signals().rewardShared.connect([this] {
        updateLayer();
        updateReward();
    }));
}

void LegionRewardLayer::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}

void LegionRewardLayer::showLegionRewardLayer(int copyId) {
    auto* layer = GuiManager::instance()->showCentredPanel<LegionRewardLayer>();
    if (layer == nullptr) {
        return;
    }
    layer->setCopyId(copyId);
}

void LegionRewardLayer::setCopyId(int copyId) {
    _copyId = copyId;
    const LegionRewardInfo* info = getLegionData()->getRewardInfoByID(copyId);
    // The record is copied, so later changes in the store reach this panel only through another
    // setCopyId. An unknown id gives a default record, which also clears the one from an earlier
    // copy.
    _rewardInfo = info != nullptr ? *info : LegionRewardInfo();
}

LegionTreasureFindLayer* LegionTreasureFindLayer::showLegionTreasureFindLayer(int copyId) {
    auto* layer = GuiManager::instance()->showCentredPanel<LegionTreasureFindLayer>();
    if (layer == nullptr) {
        // Null tells the caller that no panel could be shown.
        return nullptr;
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
