#pragma once
// The order in which the stage entries show a stage's drop items: by the
// level of each item's `itemlistdata` row, highest first, as the game's
// exchange passes leave them. Main thread (table lookups).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui {

// How two item levels compare: as the table's unsigned numbers, or read as
// signed 32-bit ones, where a level past 2^31 counts below 0.
enum class LevelSign { Unsigned, Signed };

// The exchange passes: for each position i from the first, every position j
// from the last down to i + 1 whose item has a greater level than the item
// now at i trades places with it. Equal levels never trade, which is what
// decides the order of ties. The passes stop once the first `shown` positions
// are settled: each pass walks the whole rest of the list, so ordering a
// hostile list of thousands of ids whole would take minutes for drops no
// panel shows. The positions after them hold what those passes left; a
// `shown` at least the list's size less one orders the whole list.
std::vector<uint32_t> dropsByLevel(std::vector<uint32_t> items, size_t shown,
                                   LevelSign sign = LevelSign::Unsigned);

// A stage's drops as its entry shows them: the ids of its `mapdata` row's
// rewardInfo in that order, settled as far as `shown`. Stage 0 names none.
std::vector<uint32_t> stageDrops(uint32_t stage, size_t shown);

}  // namespace ui
