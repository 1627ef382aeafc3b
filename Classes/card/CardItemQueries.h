#pragma once
// The card store's answers to the item bag (item::CardQueries): a card's
// facts, whether a hero is owned, a line-up's card ids. The shell installs
// the one instance at start-up. Main thread only.
#include "CardQueries.h"

class MonsterCard;

class CardItemQueries : public item::CardQueries {
  public:
    std::optional<item::CardFacts> card(uint64_t id) const override;
    bool ownsHero(uint32_t heroId) const override;
    std::vector<uint64_t> lineUpCardIds(int team) const override;
    uint64_t currentLineUpCardId(int position) const override;
    int currentLineUp() const override;

    // The facts of a card, also of one the store does not hold (another
    // player's card on the hero screens).
    static item::CardFacts factsOf(const MonsterCard& card);
};

// The one instance the shell installs.
const CardItemQueries& cardItemQueries();
