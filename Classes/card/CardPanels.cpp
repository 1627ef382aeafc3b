/*
 * Ties four panels to the manager signals that make them redraw. Each connects in onEnter, after
 * the base class has entered, and disconnects in onExit, before the base class leaves. The
 * handlers capture a bare `this`, so a connection must not outlast its panel.
 */
#include "CardPanels.h"

#include "CardTeamManager.h"
#include "DataPool.h"
#include "HandBookData.h"
#include "HandBookManager.h"
#include "RelationData.h"

void LieutenantGenerals::onEnter() {
    CCBIPanel::onEnter();
    _lineUps = CardTeamManager::signals().changed.connect([this] { refreshView(); });
}

void LieutenantGenerals::onExit() {
    _lineUps.disconnect();
    CCBIPanel::onExit();
}

// Switches the panel to read-only and stores copies of the lists; it does not redraw. The assist
// limit follows the other player's level, so DataPool must hold that level before this call.
void LieutenantGenerals::viewRelationWithData(const std::vector<card::CardBaseInfo>& mains,
                                              const std::vector<card::CardBaseInfo>& assists,
                                              const std::vector<int>& assistBaseIds) {
    _readOnly = true;
    _mains = mains;
    _assists = assists;
    _assistIds = assistBaseIds;
    _maxAssists =
        getRelationData()->getMaxAssistNum(static_cast<uint32_t>(DataPool::instance()->getOtherUserLevel()));
}

void CardStarPage::onEnter() {
    CCBIPanel::onEnter();
    _stars = HandBookManager::signals().cardStarChanged.connect([this] { updateBaseInfo(); });
}

void CardStarPage::onExit() {
    _stars.disconnect();
    CCBIPanel::onExit();
}

void HandBookCollectPanel::onEnter() {
    CCBIPanel::onEnter();
    _progress = HandBookManager::signals().progressChanged.connect([this] { updateBaseInfo(); });
}

void HandBookCollectPanel::onExit() {
    _progress.disconnect();
    CCBIPanel::onExit();
}

void HandBookMainPanel::onEnter() {
    CCBIPanel::onEnter();
    HandBookManagerSignals& book = HandBookManager::signals();
    // Either signal redraws the whole table, but each has its own handle, and onExit has to drop
    // both.
    _progress = book.progressChanged.connect([this] { refreshTableView(); });
    _redPoints = book.redPointChanged.connect([this] { refreshTableView(); });
}

void HandBookMainPanel::onExit() {
    _redPoints.disconnect();
    _progress.disconnect();
    CCBIPanel::onExit();
}
