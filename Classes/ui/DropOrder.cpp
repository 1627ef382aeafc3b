/*
 * Looks up a stage's reward ids and sorts them by item level, in part or in full. The levels sit
 * in a second list that is swapped in step with the items.
 */
#include "DropOrder.h"

#include <algorithm>
#include <utility>

#include "TableCatalogue.h"
#include "TableJson.h"
#include "itemlistdata.pb.h"
#include "mapdata.pb.h"

namespace ui {

std::vector<uint32_t> dropsByLevel(std::vector<uint32_t> items, size_t shown, LevelSign sign) {
    // Each item's level is read once, not at every comparison, and travels
    // with its item.
    std::vector<int64_t> levels;
    levels.reserve(items.size());
    for (const uint32_t item : items) {
        const uint32_t level = tbx::itemlistdata(item).level();
        // Read as signed, a level of 4294967295 becomes -1 and sorts last among positive ones.
        levels.push_back(sign == LevelSign::Signed ? static_cast<int64_t>(static_cast<int32_t>(level))
                                                   : static_cast<int64_t>(level));
    }
    const size_t passes = std::min(shown, items.size());
    for (size_t i = 0; i < passes; ++i) {
        // An empty list gives zero passes, so size() - 1 cannot wrap here. Levels 1, 3, 2 with one
        // pass become 2, 3, 1 and then 3, 2, 1.
        for (size_t j = items.size() - 1; j > i; --j) {
            if (levels[i] < levels[j]) {
                std::swap(items[i], items[j]);
                std::swap(levels[i], levels[j]);
            }
        }
    }
    return items;
}

std::vector<uint32_t> stageDrops(uint32_t stage, size_t shown) {
    if (stage == 0) {
        return {};
    }
    return dropsByLevel(tbx::jsonIds(tbx::mapdata(stage).rewardinfo()), shown);
}

}  // namespace ui
