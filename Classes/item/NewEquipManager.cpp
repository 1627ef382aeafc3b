#include "NewEquipManager.h"

#include "Package.h"
#include "itemlistdata.pb.h"

unsigned int NewEquipManager::getEquipPropForTeam(int, bool, int) const {
    return 0;
}

void NewEquipManager::updateNewEquipIds() {
    _equipIds.clear();
    for (const auto& entry : Package::instance()->getItems()) {
        if (entry.second->base().type() == kEquipType) {
            _equipIds.push_back(entry.first);
        }
    }
}
