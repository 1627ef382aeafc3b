#pragma once
// A table row by an id a record may leave 0 (no skill, no element, no
// quality): 0 gives the empty row without the table store's "not found" line,
// which a screen drawing a sparse row would otherwise log on every redraw.
#include <cstdint>
#include <type_traits>

namespace card {

template <class Table>
auto rowOf(const Table& table, uint32_t id) -> decltype(table.get(id)) {
    using Row = std::decay_t<decltype(table.get(id))>;
    static const Row none;
    return id != 0 ? table.get(id) : none;
}

}  // namespace card
