#include "CardPanels.h"

#include "CardTeamManager.h"
#include "DataPool.h"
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
