#include "GuiManager.h"
#include "SoloBattleEnd.h"
#include "SoloBattleEnter.h"
#include "SoloBattleLayer.h"
#include "SoloPassData.h"
#include "SoloRankData.h"
#include "SoloRankLayer.h"
#include "copy.pb.h"

void SoloBattleLayer::onEnter() {
    CCBIPanel::onEnter();
    _counts = SoloPassData::signals().countsChanged.connect([this] { refreshLayer(); });
}

void SoloBattleLayer::onExit() {
    _counts.disconnect();
    CCBIPanel::onExit();
}

void SoloBattleEnter::onEnter() {
    CCBIPanel::onEnter();
    _passInfo = SoloPassData::signals().passInfoChanged.connect([this] { updateLayer(); });
}

void SoloBattleEnter::onExit() {
    _passInfo.disconnect();
    CCBIPanel::onExit();
}

void SoloRankLayer::onEnter() {
    CCBIPanel::onEnter();
    _rankChanged = SoloRankData::rankChanged().connect([this] { updateRank(); });
}

void SoloRankLayer::onExit() {
    _rankChanged.disconnect();
    CCBIPanel::onExit();
}

SoloBattleEnd* SoloBattleEnd::showSoloBattleEnd(uint32_t mapId, uint32_t star) {
    GuiManager* gui = GuiManager::instance();
    auto* panel = dynamic_cast<SoloBattleEnd*>(gui->createPanel(msClassTypeName, false));
    if (panel == nullptr) {
        return nullptr;
    }
    panel->_mapId = mapId;
    panel->_star = star;
    if (panel->getParent() == nullptr) {
        gui->pushPanel(panel, false, nullptr);
    }
    return panel;
}

void SoloBattleEnd::updateLayer(const copy::QianLiRaid& raid) {
    _isDouble = raid.is_double();
    _items.clear();
    for (const copy::QianLiRewardItem& item : raid.items()) {
        _items.emplace(item.objid(), item.objnum());
    }
}
