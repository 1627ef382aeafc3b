#include "NewEquipManager.h"

#include "Package.h"
#include "itemlistdata.pb.h"

unsigned int NewEquipManager::getEquipPropForTeam(int, bool, int) const {
    return 0;
}

const std::vector<uint64_t>& NewEquipManager::getEquipIds() {
    if (_equipIdsStale) {
        _equipIdsStale = false;
        _equipIds.clear();
        if (Package::exists()) {
            for (const auto& entry : Package::instance()->getItems()) {
                if (entry.second->base().type() == kEquipType) {
                    _equipIds.push_back(entry.first);
                }
            }
        }
    }
    return _equipIds;
}
