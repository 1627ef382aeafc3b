#include "ItemPanels.h"

#include <algorithm>

#include "Package.h"
#include "newmassive.pb.h"

namespace item {

int RecordingPanel::count(const std::string& call) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
}

}  // namespace item

void ItemBagPanel::onEnter() {
    RecordingPanel::onEnter();
    _itemsChanged = Package::signals().itemsChanged.connect([this] { refreshTableView(); });
}

void ItemBagPanel::onExit() {
    _itemsChanged.disconnect();
    RecordingPanel::onExit();
}

void RebornGetPanel::updateData(const newmassive::ResRebirth& message) {
    record("updateData");
    _items.clear();
    for (int i = 0; i < message.item_id_size(); ++i) {
        const uint32_t num = i < message.item_num_size() ? message.item_num(i) : 0;
        _items.emplace_back(message.item_id(i), num);
    }
}
