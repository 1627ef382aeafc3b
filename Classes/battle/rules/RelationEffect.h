#pragma once
// One complete hero bond's bonus to one main card of a line-up. The bond store
// fills it (for the line-up screens and, once a battle is set up, for each
// side of the battle); the battle keeps each side's list.
#include <cstdint>

#include "card.pb.h"

struct RelationEffect {
    uint32_t relationId = 0;
    float hpRate = 0;
    float attackRate = 0;
    float defenceRate = 0;
    float spareRate = 0;
    card::CardBaseInfo card;
};
