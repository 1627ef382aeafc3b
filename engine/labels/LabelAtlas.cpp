/*
 * Draws text by copying one cell of a character map picture per byte. create loads the texture and
 * fixes the cell size, setString sizes the node, and draw asks cellOf for each byte's cell and
 * composites it at that byte's position.
 */
#include "engine/labels/LabelAtlas.h"

#include "engine/core/EngineLog.h"
#include "engine/render/Compositor.h"
#include "engine/render/RenderContext.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                               unsigned itemHeight, unsigned startCharMap) {
    if (itemWidth == 0 || itemHeight == 0) {
        EngineLog::log("atlas label refused: cell size %ux%u", itemWidth, itemHeight);
        return nullptr;
    }
    // Loaded before the label exists, so a failure leaves nothing to undo.
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (texture == nullptr) {
        return nullptr;
    }
    auto* label = new LabelAtlas();
    label->init();
    texture->retain();
    label->m_texture = texture;
    label->m_itemWidth = itemWidth;
    label->m_itemHeight = itemHeight;
    label->m_start = startCharMap;
    // Has to follow the item sizes, from which setString computes the content size.
    label->setString(text);
    label->autorelease();
    return label;
}

LabelAtlas::~LabelAtlas() {
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

void LabelAtlas::setString(const std::string& text) {
    m_text = text;
    // Counts bytes, not characters: three bytes at 12 wide give 36, and a multi-byte UTF-8
    // character takes several cells.
    setContentSize(Size(float(m_itemWidth) * float(text.size()), float(m_itemHeight)));
}

int LabelAtlas::cellOf(unsigned char c) const {
    const unsigned columns = m_texture->getPixelsWide() / m_itemWidth;
    const unsigned rows = m_texture->getPixelsHigh() / m_itemHeight;
    // The start is compared first because the unsigned subtraction would wrap below it. With start
    // 48 and 10 columns in one row, byte 53 gives cell 5, and byte 58 gives 10, which is past the
    // end.
    if (c < m_start || columns == 0 || c - m_start >= columns * rows) {
        return -1;
    }
    return static_cast<int>(c - m_start);
}

void LabelAtlas::draw() {
    if (m_text.empty()) {
        return;
    }
    RenderContext::addDrawCalls(1);
    Image* target = RenderContext::currentTarget();
    if (target == nullptr || m_texture->getImage() == nullptr) {
        return;
    }
    // This is 0 when a cell is wider than the picture, but cellOf then answers -1 for every byte,
    // so the divisions below are not reached.
    const unsigned columns = m_texture->getPixelsWide() / m_itemWidth;
    CompositeStyle style;
    style.color = Color4F(getColor(), getOpacity());
    for (size_t i = 0; i < m_text.size(); ++i) {
        const int cell = cellOf(static_cast<unsigned char>(m_text[i]));
        if (cell < 0) {
            continue;
        }
        CompositeSource source;
        source.image = m_texture->getImage();
        // With 10 columns of 16x20 cells, cell 13 is column 3 of row 1, so its rectangle starts at
        // (48, 20).
        source.rect =
            Rect(float((unsigned(cell) % columns) * m_itemWidth),
                 float((unsigned(cell) / columns) * m_itemHeight), float(m_itemWidth), float(m_itemHeight));
        const AffineTransform quad = RenderContext::currentTransform().after(
            AffineTransform::translation(float(i * m_itemWidth), 0.0f));
        Compositor::drawQuad(*target, quad, Size(float(m_itemWidth), float(m_itemHeight)), source, style);
    }
}

}  // namespace engine
