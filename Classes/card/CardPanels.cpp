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

void LieutenantGenerals::onEnter() {
    CCBIPanel::onEnter();
    _lineUps = CardTeamManager::signals().changed.connect([this] { refreshView(); });
}

void LieutenantGenerals::onExit() {
    _lineUps.disconnect();
    CCBIPanel::onExit();
}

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
