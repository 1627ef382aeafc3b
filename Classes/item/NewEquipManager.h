#pragma once
// The new-equipment store. Least form: the line-up bonus question the card
// store's capacities ask; the new equipment, its refining and its panels grow
// with the equipment.
#include "Singleton.h"

class NewEquipManager : public Zov::Singleton<NewEquipManager, Zov::SingletonFactory<NewEquipManager>> {
  public:
    // The new-equipment bonus of a kind (1 attack, 2 defence, 3 hit points)
    // for the card at a position of the attack line-up (true) or the defence
    // line-up (false), refining included. No new equipment yet: 0.
    virtual unsigned int getEquipPropForTeam(int position, bool attackTeam, int kind) const;
};
