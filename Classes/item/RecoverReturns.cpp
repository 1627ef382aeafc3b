/*
 * Turns a reply's id and count lists into item records, builds the grid that shows them and
 * follows a touch on its cells. The grid pulls its cells through the data source, which passes its
 * list to fillReturnCell; ReturnsTouch remembers the pressed item until the release.
 */
#include "RecoverReturns.h"

#include "GuiManager.h"
#include "HeroHeader.h"
#include "PanelBinding.h"
#include "ZovGuiManager.h"

namespace item {

namespace {
constexpr int kHeadTag = 1;
}

std::vector<EquipItem> pairReturns(const google::protobuf::RepeatedField<uint32_t>& ids,
                                   const google::protobuf::RepeatedField<uint32_t>& counts) {
    std::vector<EquipItem> items;
    items.reserve(static_cast<size_t>(ids.size()));
    for (int i = 0; i < ids.size(); ++i) {
        EquipItem entry;
        entry.itemId = ids.Get(i);
        // Ids {5, 7} with counts {3} give item 5 with 3 and item 7 with 0.
        entry.num = i < counts.size() ? counts.Get(i) : 0;
        items.push_back(entry);
    }
    return items;
}

CCGridView* makeReturnsGrid(engine::Node* layer, CCGridViewDataSource* source, CCGridViewDelegate* delegate) {
    if (layer == nullptr) {
        return nullptr;
    }
    CCGridView* grid = CCGridView::create(source, layer->getContentSize());
    if (grid == nullptr) {
        return nullptr;
    }
    grid->ignoreAnchorPointForPosition(false);
    grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    grid->m_gridDelegate = delegate;
    layer->addChild(grid);
    return grid;
}

void fillReturnCell(CCGridViewCell* cell, const std::vector<EquipItem>& items, unsigned idx) {
    if (cell == nullptr || idx >= items.size()) {
        return;
    }
    // A reused cell still carries its head, which is only loaded with the new item.
    auto* head = dynamic_cast<HeroHeader*>(cell->getChildByTag(kHeadTag));
    if (head == nullptr) {
        head = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (head == nullptr) {
            return;
        }
        head->setButtonEnable(false);
        head->setTag(kHeadTag);
        cell->addChild(head);
    }
    head->loadDaoJuWithId(items[idx].itemId, static_cast<int>(items[idx].num), true);
}

void ReturnsTouch::press(const std::vector<EquipItem>& items, const CCGridViewCell* cell) {
    if (cell == nullptr) {
        return;
    }
    _index = static_cast<int>(cell->getIdx());
    // Id 0 stands for no item, so a press past the list opens nothing on release.
    _itemId = cell->getIdx() < items.size() ? items[cell->getIdx()].itemId : 0;
}

bool ReturnsTouch::release(const CCGridViewCell* cell) {
    bool opened = false;
    // Pressing cell 4 and releasing over cell 5 opens nothing.
    if (cell != nullptr && static_cast<int>(cell->getIdx()) == _index && _itemId != 0) {
        GuiManager::instance()->addItemInfoPanel(_itemId);
        opened = true;
    }
    // Forgotten on every release, so one press opens at most one popup.
    _itemId = 0;
    return opened;
}

}  // namespace item
