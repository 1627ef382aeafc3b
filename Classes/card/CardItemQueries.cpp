/*
 * Answers the item bag's questions by reading the card and team managers and handing back plain
 * values. Each query asks exists() before it touches instance(), so without a manager it returns
 * nullopt, false, an empty list or 0.
 */
#include "CardItemQueries.h"

#include <algorithm>

#include "CardTeamManager.h"
#include "MonsterCardManager.h"

item::CardFacts CardItemQueries::factsOf(const MonsterCard& card) {
    item::CardFacts facts;
    facts.id = card.getThisId();
    facts.baseId = card.getBaseId();
    facts.star = card.getStar();
    facts.level = card.getLevel();
    facts.equipLevel = card.getEquipLevel();
    // The count comes from the destination's size, so getGearWorn() must point at no fewer
    // elements than gearWorn holds.
    std::copy(card.getGearWorn(), card.getGearWorn() + facts.gearWorn.size(), facts.gearWorn.begin());
    return facts;
}

// nullopt covers both cases, no card store and an id the store does not find.
std::optional<item::CardFacts> CardItemQueries::card(uint64_t id) const {
    if (!MonsterCardManager::exists()) {
        return std::nullopt;
    }
    const MonsterCard* found = MonsterCardManager::instance()->getCardById(id);
    if (found == nullptr) {
        return std::nullopt;
    }
    return factsOf(*found);
}

bool CardItemQueries::ownsHero(uint32_t heroId) const {
    return MonsterCardManager::exists() && MonsterCardManager::instance()->isOwnCardByBaseId(heroId);
}

std::vector<uint64_t> CardItemQueries::lineUpCardIds(int team) const {
    std::vector<uint64_t> ids;
    if (!CardTeamManager::exists()) {
        return ids;
    }
    // The ids are copied out, so the caller's list does not follow later changes of the team; a
    // null team leaves it empty.
    if (const card::SingleTeamInfo* info = CardTeamManager::instance()->getCardTeamInfo(team)) {
        ids.assign(info->card_id().begin(), info->card_id().end());
    }
    return ids;
}

uint64_t CardItemQueries::currentLineUpCardId(int position) const {
    return CardTeamManager::exists() ? CardTeamManager::instance()->getCurTeamIdxId(position) : 0;
}

int CardItemQueries::currentLineUp() const {
    return CardTeamManager::exists() ? CardTeamManager::instance()->getCurSelectedTeam() : 0;
}

const CardItemQueries& cardItemQueries() {
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const CardItemQueries queries;
    return queries;
}
