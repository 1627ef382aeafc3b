/*
 * Holds the lookups and the table set-up that the star lists and cells share. Rows are found by id
 * in the tables, the player's record by a search through HandBookManager's star info.
 */
#include "CardStarDrawing.h"

#include "CardRows.h"
#include "HandBookManager.h"
#include "TableCatalogue.h"
#include "jiangxingdata.pb.h"
#include "unitdata.pb.h"

namespace cardstar {

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope would otherwise be private to this source.
const engine::Color3B kLit(255, 228, 0);
const engine::Color3B kUnlit(181, 181, 181);

const pb::jiangxingdata_data& starRow(int starId) {
    return card::rowOf(tbx::jiangxingdata(), static_cast<uint32_t>(starId));
}

const pb::unitdata_data& heroRow(int heroId) {
    return card::rowOf(tbx::unitdata(), static_cast<uint32_t>(heroId));
}

void setColour(engine::Node* label, const engine::Color3B& colour) {
    if (label != nullptr) {
        label->setColor(colour);
    }
}

const card::CardStar* recordOf(int heroId) {
    for (const card::CardStar& record : HandBookManager::instance()->getCardStarInfo()->card_star()) {
        if (record.card_id() == static_cast<uint32_t>(heroId)) {
            // Points into the manager's own message, so use it at once and do not keep it across
            // an update of the star info.
            return &record;
        }
    }
    return nullptr;
}

engine::TableView* tableOver(engine::Node* marker, engine::TableViewDataSource* source,
                             engine::TableViewDelegate* delegate, engine::ScrollView::Direction direction,
                             const engine::Vec2& anchor, int z) {
    if (marker == nullptr || marker->getParent() == nullptr) {
        return nullptr;
    }
    engine::TableView* table = engine::TableView::create(source, marker->getContentSize());
    if (table == nullptr) {
        return nullptr;
    }
    table->setTableDelegate(delegate);
    table->setDirection(direction);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    // With the anchor in force, the marker's position is where the table's anchor point lands: (0,
    // 0) puts its lower left corner there.
    table->ignoreAnchorPointForPosition(false);
    table->setAnchorPoint(anchor);
    table->setPosition(marker->getPosition());
    marker->getParent()->addChild(table, z);
    return table;
}

}  // namespace cardstar
