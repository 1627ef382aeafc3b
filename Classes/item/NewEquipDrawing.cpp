/*
 * Draws an item's name on a label by chaining two table rows: the item's level picks the quality
 * row, whose colour texts are applied after the name.
 */
#include "NewEquipDrawing.h"

#include <type_traits>

#include "TableCatalogue.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

namespace item {

namespace {

// The row of id; the table's empty row for id 0, without the table's complaint.
template <class Table>
const auto& rowOf(const Table& table, unsigned id) {
    using Row = std::decay_t<decltype(table.get(1u))>;
    // Static because a reference to it is returned; each table type gets its own.
    static const Row none;
    return id == 0 ? none : table.get(id);
}

}  // namespace

void setItemName(engine::Node* label, unsigned itemId) {
    const pb::itemlistdata_data& item = rowOf(tbx::itemlistdata(), itemId);
    setText(label, item.name());
    const pb::itemlistquality_quality& quality = rowOf(tbx::itemlistquality(), item.level());
    ui::setQualityColours(label, quality.txtcolour(), quality.miaobiancolour());
}

void setItemNameFill(engine::Node* label, unsigned itemId) {
    const pb::itemlistdata_data& item = rowOf(tbx::itemlistdata(), itemId);
    setText(label, item.name());
    // The empty outline text has fewer than three parts, so the label's outline stays untouched.
    ui::setQualityColours(label, rowOf(tbx::itemlistquality(), item.level()).txtcolour(), std::string());
}

}  // namespace item
