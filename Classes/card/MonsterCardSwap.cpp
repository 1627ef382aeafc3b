// The hero swap's candidates, read from the current line-up of the line-up store.
#include <set>

#include "CardTeamManager.h"
#include "MonsterCardManager.h"

std::vector<MonsterCard*> MonsterCardManager::getCardsForChangeHero() const {
    std::set<uint64_t> standing;
    std::set<uint32_t> heroes;
    CardTeamManager* teams = CardTeamManager::instance();
    if (const card::SingleTeamInfo* team = teams->getCardTeamInfo(teams->getCurSelectedTeam())) {
        for (int p = 0; p < CardTeamManager::kScanPositions && p < team->card_id_size(); ++p) {
            // A place whose card the store does not know is no reason to leave a card out.
            if (const MonsterCard* card = getCardById(team->card_id(p))) {
                standing.insert(card->getThisId());
                heroes.insert(card->getBaseId());
            }
        }
    }
    return cardsWhere([&](const MonsterCard* card) {
        return standing.count(card->getThisId()) == 0 && heroes.count(card->getBaseId()) == 0;
    });
}
