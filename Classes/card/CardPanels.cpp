#include "CardPanels.h"

#include "CardTeamManager.h"
#include "DataPool.h"
#include "HandBookData.h"
#include "HandBookManager.h"
#include "MonsterCardManager.h"
#include "NewEquipManager.h"
#include "RelationData.h"

void TeamEdit::onEnter() {
    CCBIPanel::onEnter();
    _cardUpdated = MonsterCardManager::signals().cardUpdated.connect([this](uint64_t) { refreshGridView(); });
}

void TeamEdit::onExit() {
    _cardUpdated.disconnect();
    CCBIPanel::onExit();
}

void OrgTeams::onEnter() {
    CCBIPanel::onEnter();
    // After the equipment page's own redraw (order 0).
    _lineUpReplaced = CardTeamManager::signals().lineUpReplaced.connect(1, [this](int) {
        const int current = CardTeamManager::instance()->getCurSelectedTeam();
        NewEquipManager::instance()->setCurTeamIdx(current);
        setTeamDataWithIdx(current);
    });
}

void OrgTeams::onExit() {
    _lineUpReplaced.disconnect();
    CCBIPanel::onExit();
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
    _progress = book.progressChanged.connect([this] { refreshTableView(); });
    _redPoints = book.redPointChanged.connect([this] { refreshTableView(); });
}

void HandBookMainPanel::onExit() {
    _redPoints.disconnect();
    _progress.disconnect();
    CCBIPanel::onExit();
}
