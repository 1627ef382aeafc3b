/*
 * Shows one rectangle of a texture, possibly a trimmed or rotated sprite frame. The create
 * functions that make a sprite run through build and an init method; all successful inits end in
 * the initWithTexture overload that takes a rectangle. Later picture changes go through setTexture
 * and setTextureRect, which keep texture, rectangle, content size and offset for drawing. Both
 * plain and masked drawing end in drawPixelsMasked, which hands a single quad to the Compositor.
 */
#include "engine/sprites/Sprite.h"

#include <string>

#include "engine/core/EngineLog.h"
#include "engine/render/Compositor.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShaderCache.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {
namespace {
// Runs the given init on a new sprite and owns it until that succeeds. A failed sprite is deleted
// before autorelease, so the pool never holds a dead pointer; callers get null.
template <class F>
Sprite* build(Sprite* sprite, F init) {
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
}  // namespace

Sprite::Sprite() = default;

Sprite::~Sprite() {
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

Sprite* Sprite::create() {
    return build(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return build(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) {
        return nullptr;
    }
    return build(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, false); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return build(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return build(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return build(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return frame == nullptr ? nullptr : createWithSpriteFrame(frame);
}

bool Sprite::init() {
    // Takes the overload with a rectangle on purpose: the one with only a texture refuses null,
    // and an empty sprite is allowed.
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The first sprite made may create the shader cache here, with all its standard programs.
    setShaderProgram(ShaderCache::getInstance()->positionTextureColor());
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        EngineLog::log("sprite refused: no texture");
        return false;
    }
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height), false);
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture != nullptr && initWithTexture(texture);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        EngineLog::log("sprite refused: no sprite frame");
        return false;
    }
    // This first pass treats the trimmed rectangle as the whole picture; setDisplayFrame then puts
    // in the frame's offset and untrimmed size, so it must come second.
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) {
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture) {
        return;
    }
    // The retain comes before the release because letting go of the old texture could otherwise
    // free something the new one still needs.
    if (texture != nullptr) {
        texture->retain();
    }
    if (m_texture != nullptr) {
        m_texture->release();
    }
    m_texture = texture;
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
    // The trimmed picture sits centred in the untrimmed size, moved by the frame offset.
    m_offsetPosition = Vec2((untrimmedSize.width - rect.size.width) / 2.0f + m_unflippedOffset.x,
                            (untrimmedSize.height - rect.size.height) / 2.0f + m_unflippedOffset.y);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        EngineLog::log("sprite keeps its picture: no sprite frame given");
        return;
    }
    frame->retain();  // the frame may hold the only other reference to the texture
    // The offset has to be stored before setTextureRect, which computes the quad's position from
    // it.
    m_unflippedOffset = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    frame->release();
}

bool Sprite::setDisplayFrameWithName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (frame == nullptr) {
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

// Compares by value, so a different frame object with the same texture and rectangle also counts.
// Offset, rotation and original size are not looked at.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame != nullptr && frame->getTexture() == m_texture && frame->getRect() == m_rect;
}

// Builds a new frame from the current state at each call, so its address cannot be compared with
// the frame that was set; isFrameDisplayed is the test for that.
SpriteFrame* Sprite::displayFrame() const {
    return SpriteFrame::create(m_texture, m_rect, m_rectRotated, m_unflippedOffset, getContentSize());
}

void Sprite::draw() {
    if (m_texture == nullptr) {
        return;
    }
    // A sprite in a batch node neither counts a draw call nor binds its program, but still draws
    // its pixels below.
    if (m_batchNode == nullptr) {
        RenderContext::addDrawCalls(1);
        if (GLProgram* program = getShaderProgram()) {
            program->use();
            program->setUniformsForBuiltins();
        }
    }
    drawPixels();
}

void Sprite::drawPixels() {
    // Asked first: with no picture to draw into (every headless frame) no
    // empty mask is made and dropped.
    if (RenderContext::currentTarget() != nullptr) {
        // Null becomes an empty std::function, which leaves the style without a mask.
        drawPixelsMasked(nullptr);
    }
}

// The mask is asked in fractions of the content size, so a caller such as ProgressTimer need not
// know about trimming. It is only used during this call.
void Sprite::drawPixelsMasked(const std::function<bool(float u, float v)>& mask) {
    Image* target = RenderContext::currentTarget();
    if (target == nullptr || m_texture == nullptr || m_texture->getImage() == nullptr) {
        return;
    }
    CompositeSource source;
    source.image = m_texture->getImage();
    source.rect = m_rect;
    source.rotated = m_rectRotated;
    source.flipX = m_flipX;
    source.flipY = m_flipY;
    CompositeStyle style;
    style.color = Color4F(getColor(), getOpacity());
    if (m_customColorMode) {
        // Only the x of each of the three pairs is used, as the red, green and blue to add; alpha
        // is left unchanged by the 0.
        style.add = Color4F(getCustomColorPair(0).x, getCustomColorPair(1).x, getCustomColorPair(2).x, 0.0f);
    }
    style.blend = m_blendFunc;
    if (GLProgram* program = getShaderProgram()) {
        // The style holds plain pointers to the program's function and to quadMask below, so both
        // must outlive drawQuad.
        style.pixel = &program->getPixelFunction();
    }
    // The mask speaks of the content; the quad may be a trimmed part of it.
    const Size content = getContentSize();
    const Vec2 offset = m_offsetPosition;
    const Size quadSize = m_rect.size;
    // Declared outside the if block because style.mask points to it until the quad is drawn.
    std::function<bool(float, float)> quadMask;
    if (mask) {
        quadMask = [&](float u, float v) {
            // With content 100 wide and a 60-wide quad at offset 25, u = 0.5 on the quad is (25 +
            // 30) / 100 = 0.55 of the content. An empty content gives 0 instead of dividing by
            // zero.
            return mask(content.width > 0 ? (offset.x + u * quadSize.width) / content.width : 0.0f,
                        content.height > 0 ? (offset.y + v * quadSize.height) / content.height : 0.0f);
        };
        style.mask = &quadMask;
    }
    // The offset is applied first, in the sprite's own space, so that it turns and scales with the
    // node.
    const AffineTransform quad = RenderContext::currentTransform().after(
        AffineTransform::translation(m_offsetPosition.x, m_offsetPosition.y));
    Compositor::drawQuad(*target, quad, m_rect.size, source, style);
}

}  // namespace engine
