#pragma once
// What the bond store asks of the battle above it: the bond ids of the effect
// list of one side of the running battle. The battle sits above the card
// stores, so the store holds one answerer whose base methods answer "no
// battle"; the shell implements it over the battle controller's scene and
// installs it at start-up; tests install a fixture. Main thread only.
#include <cstdint>
#include <vector>

class RelationBattleQueries {
  public:
    virtual ~RelationBattleQueries() = default;

    // With a battle scene up: appends the bond id of each bond effect of one
    // side (true: the player's side, false: the opposing side), in the
    // effect list's order, and answers true. Without one: false, nothing
    // appended.
    virtual bool getBattleRelationIds(bool /*playerSide*/, std::vector<uint32_t>& /*relationIds*/) const {
        return false;
    }
};

// The installed answerer; one with the default answers until one is
// installed. Installing null restores it.
const RelationBattleQueries& relationBattleQueries();
void setRelationBattleQueries(const RelationBattleQueries* queries);
