#pragma once
// The bond effects of one side's cards, asked for once when a battle has been
// set up. The card store answers them; the rules keep the answer and read
// nothing from it. The default adds nothing.
#include <vector>

#include "RelationEffect.h"
#include "card.pb.h"

class BattleBonds {
  public:
    virtual ~BattleBonds() = default;
    // Appends the effects of cards with their assistants to effects.
    virtual void getRelationEffect(const std::vector<card::CardBaseInfo>& /*cards*/,
                                   const std::vector<card::CardBaseInfo>& /*assistCards*/,
                                   std::vector<RelationEffect>& /*effects*/) {}

    static void setCurrent(BattleBonds* bonds);
    static BattleBonds& current();
};
