#include "VipManager.h"

#include "TableCatalogue.h"
#include "vipRight_base.pb.h"

int VipManager::getMaxVip() {
    if (_maxVip == 0) {
        _maxVip = tbx::vipRight_base().datas_size() - 1;
    }
    return _maxVip;
}
