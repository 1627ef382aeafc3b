#include "ItemPanels.h"

#include <algorithm>

#include "Package.h"
#include "newmassive.pb.h"

void ItemBagPanel::onEnter() {
    RecordingPanel::onEnter();
    _itemsChanged = Package::signals().itemsChanged.connect([this] { refreshTableView(); });
}

void ItemBagPanel::onExit() {
    _itemsChanged.disconnect();
    RecordingPanel::onExit();
}

void RecoverMayGet::reloadData(const equip::ResponsePreCardCmd& preview) {
    _items.assign(preview.item().begin(), preview.item().end());
    _numbers.assign(preview.number().begin(), preview.number().end());
    record("reloadData");
}

void RecoverMayGet::reloadEquipData(const equip::ResponsePreEquipCmd& preview) {
    _items.assign(preview.item().begin(), preview.item().end());
    _numbers.assign(preview.number().begin(), preview.number().end());
    record("reloadEquipData");
}

void RebornGetPanel::updateData(const newmassive::ResRebirth& message) {
    record("updateData");
    _items.clear();
    for (int i = 0; i < message.item_id_size(); ++i) {
        const uint32_t num = i < message.item_num_size() ? message.item_num(i) : 0;
        _items.emplace_back(message.item_id(i), num);
    }
}
