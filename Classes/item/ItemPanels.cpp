#include "ItemPanels.h"

#include <algorithm>

#include "Package.h"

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
