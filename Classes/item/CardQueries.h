#pragma once
// What the item bag asks of the card store: a card by id (its hero, star,
// level, gear level and worn gear slots), whether a hero is owned, the
// card ids of a line-up and who stands in the line-up shown. The card store links the bag, not the other way
// round, so the bag holds one interface whose base methods answer as for an
// absent card and an empty line-up; the card area implements it and the shell
// installs it at start-up. Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace item {

// The facts of one card the bag's rules read.
struct CardFacts {
    uint64_t id = 0;
    uint32_t baseId = 0;      // the hero (`unitdata` id)
    uint32_t star = 0;        // compared with a treasure's `equip_levelNeed`
    uint32_t level = 0;       // compared with a gear item's `zb_level`
    uint32_t equipLevel = 0;  // the hero's gear rank
    std::array<uint32_t, 6> gearWorn{};
};

class CardQueries {
  public:
    virtual ~CardQueries() = default;

    // The card with that id, or nothing when the store holds none.
    virtual std::optional<CardFacts> card(uint64_t /*id*/) const { return std::nullopt; }
    // True when some card is of that hero.
    virtual bool ownsHero(uint32_t /*heroId*/) const { return false; }
    // The `card_id` list of a line-up (0 attack, 1 defence); empty when unknown.
    virtual std::vector<uint64_t> lineUpCardIds(int /*team*/) const { return {}; }
    // The card at a position of the line-up the line-up panel shows
    // (`CardTeamManager::getCurTeamIdxId`); 0 when none.
    virtual uint64_t currentLineUpCardId(int /*position*/) const { return 0; }
    // The index of that line-up; 0 until one is chosen.
    virtual int currentLineUp() const { return 0; }
};

// The installed queries; ones with the default answers until some are
// installed. Installing null restores them.
const CardQueries& cardQueries();
void setCardQueries(const CardQueries* queries);

}  // namespace item
