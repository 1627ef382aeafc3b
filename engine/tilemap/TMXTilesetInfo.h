#pragma once
// One tileset of a tile map: the first tile id it covers, the size of its
// tiles, the spacing between them and the margin around them in its picture,
// and the picture's file (relative to the map's folder, as the map names it)
// and size. A sprite batch that loads the picture stores the size it found.
//
// Tile ids carry the format's flip flags in their top three bits; only the
// low 29 bits name the tile.
#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class TMXTilesetInfo : public Ref {
  public:
    static constexpr uint32_t GID_MASK = 0x1FFFFFFFu;  // the tile id without its flip flags

    static TMXTilesetInfo* create();

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    uint32_t getFirstGid() const { return m_firstGid; }
    void setFirstGid(uint32_t gid) { m_firstGid = gid; }
    const Size& getTileSize() const { return m_tileSize; }
    void setTileSize(const Size& size) { m_tileSize = size; }
    unsigned getSpacing() const { return m_spacing; }
    void setSpacing(unsigned spacing) { m_spacing = spacing; }
    unsigned getMargin() const { return m_margin; }
    void setMargin(unsigned margin) { m_margin = margin; }
    // Empty for a tileset whose picture is not read (an external tileset file).
    const std::string& getSourceImage() const { return m_sourceImage; }
    void setSourceImage(const std::string& path) { m_sourceImage = path; }
    const Size& getImageSize() const { return m_imageSize; }
    void setImageSize(const Size& size) { m_imageSize = size; }

    // The tile's rectangle in the picture (pixels, origin top left), counted
    // from the first id in rows of as many tiles as the picture's width holds
    // (at least one). The id's flip flags are ignored; an id below the first
    // counts as the first.
    Rect rectForGID(uint32_t gid) const;

  private:
    TMXTilesetInfo() = default;

    std::string m_name;
    uint32_t m_firstGid = 0;
    Size m_tileSize;
    unsigned m_spacing = 0;
    unsigned m_margin = 0;
    std::string m_sourceImage;
    Size m_imageSize;
};

}  // namespace engine
