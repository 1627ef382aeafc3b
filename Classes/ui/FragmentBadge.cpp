/*
 * Maps item type and size to fixed frame names: type 15 with kSmall gives "bolizha_bao_xiao.png".
 */
#include "FragmentBadge.h"

namespace ui {

const char* fragmentBadgeFrame(uint32_t itemType, BadgeSize size) {
    const bool big = size == BadgeSize::kBig;
    switch (itemType) {
        case 12:
            return big ? "bolizha_da.png" : "bolizha_xiao.png";
        case 15:
            return big ? "bolizha_bao_da.png" : "bolizha_bao_xiao.png";
        case 21:
            return big ? "bolizha_zhuang_da.png" : "bolizha_zhuang_xiao.png";
        case 26:
            return big ? "bolizha_dao_da.png" : "bolizha_dao_xiao.png";
        default:
            // Null is the only sign of a type without a badge.
            return nullptr;
    }
}

}  // namespace ui
