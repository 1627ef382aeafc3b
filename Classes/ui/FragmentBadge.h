#pragma once
// The glass-crack badge drawn over a fragment's icon. The four fragment item
// types (12 hero, 15 treasure, 21 gear, 26 other) each have one, in a big
// picture for item cells and a small one for small icons.
#include <cstdint>

namespace ui {

enum class BadgeSize { kBig, kSmall };

// The badge's frame name for an item type; null for a type that is no fragment.
const char* fragmentBadgeFrame(uint32_t itemType, BadgeSize size);

}  // namespace ui
