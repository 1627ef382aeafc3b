#pragma once
// The new-equipment store. Least form: the line-up bonus question the card
// store's capacities ask and the id list of the new equipment in the bag,
// rebuilt by the bag; the assignment, its refining and its panels grow with
// the equipment.
#include <cstdint>
#include <vector>

#include "Singleton.h"

class zObject;

class NewEquipManager : public Zov::Singleton<NewEquipManager, Zov::SingletonFactory<NewEquipManager>> {
  public:
    static constexpr uint32_t kEquipType = 25;

    // The new-equipment bonus of a kind (1 attack, 2 defence, 3 hit points)
    // for the card at a position of the attack line-up (true) or the defence
    // line-up (false), refining included. No new equipment yet: 0.
    virtual unsigned int getEquipPropForTeam(int position, bool attackTeam, int kind) const;

    // The equipment ids are rebuilt from the whole bag, worn pieces included,
    // in the bag's order (the panels sort before showing). The rebuild runs
    // when the ids are next read, so a refresh of many pieces walks the bag
    // once rather than once per piece.
    void updateNewEquipIds() { _equipIdsStale = true; }
    // Hooks the bag calls when it drops an item or rebuilds its display list.
    void removeOneItem(const zObject* /*object*/) {}
    void updateNewEquipList() {}

    // The unique ids of the new equipment in the bag; an id may outlive its item.
    const std::vector<uint64_t>& getEquipIds();

  private:
    std::vector<uint64_t> _equipIds;
    bool _equipIdsStale = false;
};
