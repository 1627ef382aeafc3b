#include "NewEquipManager.h"

unsigned int NewEquipManager::getEquipPropForTeam(int, bool, int) const {
    return 0;
}
