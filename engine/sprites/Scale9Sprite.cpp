/*
 * Cuts a picture into up to nine slices and draws each as its own scaled quad. The create
 * functions all start from an empty sprite, and those given a picture pass it to initWith, which
 * stores texture, rectangle and insets and resets the content size to the picture's. Later changes
 * of size or insets are only stored, since slices() computes the layout from them at each draw.
 * Picture coordinates run down from the top-left and content coordinates up from the bottom-left;
 * slices() is where the two meet.
 */
#include "engine/sprites/Scale9Sprite.h"

#include <algorithm>

#include "engine/core/EngineLog.h"
#include "engine/render/Compositor.h"
#include "engine/render/RenderContext.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

// Without a texture, draw() returns at once, so an empty sprite is valid and shows nothing.
Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new Scale9Sprite();
    sprite->init();
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) {
        return nullptr;
    }
    const Size size = texture->getContentSize();
    // The empty inset rectangle selects the middle third in effectiveInsets.
    return create(file, Rect(0, 0, size.width, size.height), Rect());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) {
        return nullptr;
    }
    Scale9Sprite* sprite = create();
    sprite->initWith(texture, rect, false, capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (frame == nullptr) {
        EngineLog::log("nine-slice sprite refused: no sprite frame");
        return nullptr;
    }
    Scale9Sprite* sprite = create();
    sprite->initWith(frame->getTexture(), frame->getRect(), frame->isRotated(), capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return frame == nullptr ? nullptr : createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite::~Scale9Sprite() {
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

bool Scale9Sprite::initWith(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets) {
    // The new texture is retained before the old one is released, as both may be the same object
    // when two frames share a texture.
    if (texture != nullptr) {
        texture->retain();
    }
    if (m_texture != nullptr) {
        m_texture->release();
    }
    m_texture = texture;
    m_rect = rect;
    m_rotated = rotated;
    // The rectangle's size is that of the upright picture even when the texels are stored rotated;
    // draw() relies on this.
    m_originalSize = rect.size;
    m_capInsets = capInsets;
    setContentSize(m_originalSize);
    return true;
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        EngineLog::log("nine-slice sprite keeps its picture: no sprite frame given");
        return false;
    }
    // Insets keep their pixel values against the new picture's size, while empty insets stay empty
    // and so follow the new picture's thirds.
    return initWith(frame->getTexture(), frame->getRect(), frame->isRotated(), m_capInsets);
}

Rect Scale9Sprite::effectiveInsets() const {
    // For a 30 × 30 picture this gives (10, 10, 10, 10), that is 10 on every side. It is derived
    // at each call rather than stored, so it follows the original size.
    if (m_capInsets == Rect()) {
        const float w = m_originalSize.width / 3.0f;
        const float h = m_originalSize.height / 3.0f;
        return Rect(w, h, w, h);
    }
    return m_capInsets;
}

float Scale9Sprite::getInsetLeft() const {
    return effectiveInsets().origin.x;
}
float Scale9Sprite::getInsetTop() const {
    return effectiveInsets().origin.y;
}
// Right and bottom are not stored but are what the centre rectangle leaves over, so they shift
// when the original size changes under fixed insets.
float Scale9Sprite::getInsetRight() const {
    const Rect r = effectiveInsets();
    return m_originalSize.width - r.getMaxX();
}
float Scale9Sprite::getInsetBottom() const {
    const Rect r = effectiveInsets();
    return m_originalSize.height - r.getMaxY();
}

// The opposite edge is read before m_capInsets is overwritten, and the centre takes up the
// difference. On a 30-wide picture with default insets, a left of 5 keeps right at 10 and makes
// the centre 15 wide. The first such call also turns the default thirds into explicit insets on
// both axes.
void Scale9Sprite::setInsetLeft(float v) {
    const float right = getInsetRight();
    m_capInsets = Rect(v, getInsetTop(), m_originalSize.width - v - right, effectiveInsets().size.height);
}
void Scale9Sprite::setInsetTop(float v) {
    const float bottom = getInsetBottom();
    m_capInsets = Rect(getInsetLeft(), v, effectiveInsets().size.width, m_originalSize.height - v - bottom);
}
void Scale9Sprite::setInsetRight(float v) {
    const float left = getInsetLeft();
    m_capInsets = Rect(left, getInsetTop(), m_originalSize.width - left - v, effectiveInsets().size.height);
}
void Scale9Sprite::setInsetBottom(float v) {
    const float top = getInsetTop();
    m_capInsets = Rect(getInsetLeft(), top, effectiveInsets().size.width, m_originalSize.height - top - v);
}

std::vector<Scale9Sprite::Slice> Scale9Sprite::slices() const {
    std::vector<Slice> out;
    const Size size = getContentSize();
    // A centre rectangle reaching outside the picture gives negative margins, which count as none.
    const float left = std::max(0.0f, getInsetLeft());
    const float right = std::max(0.0f, getInsetRight());
    const float top = std::max(0.0f, getInsetTop());
    const float bottom = std::max(0.0f, getInsetBottom());
    const float srcX[4] = {0, left, m_originalSize.width - right, m_originalSize.width};
    const float srcY[4] = {0, top, m_originalSize.height - bottom, m_originalSize.height};
    // Destination columns and rows; corners shrink when they do not fit.
    const float kx = left + right > size.width && left + right > 0 ? size.width / (left + right) : 1.0f;
    // With margins of 10 and 10 in a content 15 wide, the factor is 0.75: both corners become 7.5
    // wide and the centre column vanishes. The two axes shrink independently. The test for a sum
    // above 0 prevents a division by zero.
    const float ky = top + bottom > size.height && top + bottom > 0 ? size.height / (top + bottom) : 1.0f;
    const float dstX[4] = {0, left * kx, size.width - right * kx, size.width};
    // Rows from the top of the picture are laid out from the top of the content.
    const float dstY[4] = {size.height, size.height - top * ky, bottom * ky, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Slice s;
            // Source rows count downwards while the destination values fall with the row, so a
            // row's lower edge is dstY[row + 1]. With a height of 100 and margins of 10, row 0
            // lands at y 90 to 100.
            s.source = Rect(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            s.destination =
                Rect(dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]);
            // Besides skipping invisible parts, this keeps draw() from dividing by a zero source
            // size, and drops the negative centre left when margins overlap in the picture.
            if (s.source.size.width > 0 && s.source.size.height > 0 && s.destination.size.width > 0 &&
                s.destination.size.height > 0) {
                out.push_back(s);
            }
        }
    }
    return out;
}

void Scale9Sprite::draw() {
    if (m_texture == nullptr) {
        return;
    }
    // All slices together count as one draw call, and it is counted even when there is no target
    // to draw into.
    RenderContext::addDrawCalls(1);
    Image* target = RenderContext::currentTarget();
    if (target == nullptr || m_texture->getImage() == nullptr) {
        return;
    }
    CompositeStyle style;
    style.color = Color4F(getColor(), getOpacity());
    for (const Slice& s : slices()) {
        CompositeSource source;
        source.image = m_texture->getImage();
        source.rotated = m_rotated;
        if (m_rotated) {
            // Stored turned clockwise: see Compositor for the texel mapping.
            source.rect =
                Rect(m_rect.origin.x + m_originalSize.height - s.source.getMaxY(),
                     m_rect.origin.y + s.source.origin.x, s.source.size.width, s.source.size.height);
        } else {
            source.rect = Rect(m_rect.origin.x + s.source.origin.x, m_rect.origin.y + s.source.origin.y,
                               s.source.size.width, s.source.size.height);
        }
        // Read from the inside out: the slice is scaled from source to destination size, moved to
        // its place, then taken through the node's transform. A 10-wide edge shown 80 wide scales
        // by 8.
        const AffineTransform quad = RenderContext::currentTransform().after(
            AffineTransform::translation(s.destination.origin.x, s.destination.origin.y)
                .after(AffineTransform::scaling(s.destination.size.width / s.source.size.width,
                                                s.destination.size.height / s.source.size.height)));
        Compositor::drawQuad(*target, quad, s.source.size, source, style);
    }
}

}  // namespace engine
