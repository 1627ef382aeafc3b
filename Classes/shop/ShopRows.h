#pragma once
// A row of a game-design table by an id that outside data gave (a reply, a
// row's column): id 0 names no row, so it reads as the table's default row
// without the table store's "not found" line.
#include <type_traits>

namespace shop {

template <class Table>
const auto& rowOf(const Table& table, unsigned id) {
    using Row = std::decay_t<decltype(table.get(1u))>;
    static const Row none;
    return id == 0 ? none : table.get(id);
}

}  // namespace shop
