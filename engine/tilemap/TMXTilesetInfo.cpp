/*
 * Creates tilesets and works out where a tile id's pixels lie in the picture, from the first id,
 * tile size, spacing and margin.
 */
#include "engine/tilemap/TMXTilesetInfo.h"

namespace engine {

TMXTilesetInfo* TMXTilesetInfo::create() {
    auto* tileset = new TMXTilesetInfo();
    tileset->autorelease();
    return tileset;
}

Rect TMXTilesetInfo::rectForGID(uint32_t gid) const {
    const uint32_t id = gid & GID_MASK;
    const uint32_t local = id > m_firstGid ? id - m_firstGid : 0u;
    const double stepX = static_cast<double>(m_tileSize.width) + m_spacing;
    const double stepY = static_cast<double>(m_tileSize.height) + m_spacing;
    // A picture narrower than one tile (or not loaded yet) still has one column.
    const double across = stepX > 0.0 ? (m_imageSize.width - 2.0 * m_margin + m_spacing) / stepX : 0.0;
    // The spacing is added back because the last tile of a row needs none: width 68, margin 1,
    // spacing 2, tile 32 gives (68 - 2 + 2) / 34 = 2 columns. The cap keeps the cast in range.
    const uint32_t columns =
        across >= 1.0 ? (across < 4294967295.0 ? static_cast<uint32_t>(across) : 0xFFFFFFFFu) : 1u;
    const uint32_t column = local % columns;
    const uint32_t row = local / columns;
    return Rect(static_cast<float>(column * stepX + m_margin), static_cast<float>(row * stepY + m_margin),
                m_tileSize.width, m_tileSize.height);
}

}  // namespace engine
