/*
 * Owns a picture, a texture made from it and a sprite showing that texture. begin makes the
 * picture the current target of RenderContext and end takes it off again, so whatever is drawn
 * between the two lands in it. Reading back and saving work straight from the picture's bytes,
 * while visit draws the sprite like any other node.
 */
#include "engine/render/RenderTexture.h"

#include <cstring>
#include <fstream>

#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/render/RenderContext.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"

namespace engine {
RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new RenderTexture();
    if (!texture->initWithSize(width, height)) {
        // Deleted directly, as it has not been autoreleased yet. The destructor then meets null
        // members, which is why it tests each one.
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width < 1 || height < 1 || unsigned(width) > Image::MAX_SIDE || unsigned(height) > Image::MAX_SIDE) {
        EngineLog::log("render texture of %dx%d refused", width, height);
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    m_pixels = new Image();
    m_pixels->initWithColor(unsigned(width), unsigned(height), Color4B(0, 0, 0, 0));
    m_texture = Texture2D::createWithImage(m_pixels);
    // The texture and the sprite are each retained here and released in the destructor.
    m_texture->retain();
    m_sprite = Sprite::createWithTexture(m_texture);
    m_sprite->retain();
    setContentSize(Size(float(width), float(height)));
    return true;
}

RenderTexture::~RenderTexture() {
    // A begin still open would leave RenderContext pointing at a picture that is released below.
    if (m_drawing) {
        end();
    }
    if (m_sprite != nullptr) {
        m_sprite->release();
    }
    if (m_texture != nullptr) {
        m_texture->release();
    }
    if (m_pixels != nullptr) {
        m_pixels->release();
    }
}

void RenderTexture::begin() {
    if (m_drawing) {
        EngineLog::log("render texture begin while drawing: ignored");
        return;
    }
    m_drawing = true;
    // Target and transform are pushed as a pair, and end pops whatever is on top of both stacks.
    // Render textures begun inside one another must therefore end in reverse order.
    RenderContext::pushTarget(m_pixels);
    RenderContext::pushAbsoluteTransform(AffineTransform());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // When already drawing, begin is ignored but the clear still runs and wipes what was drawn so
    // far.
    begin();
    clear(r, g, b, a);
}

// Writes the bytes directly, without blending, so it also works outside begin and end.
void RenderTexture::clear(float r, float g, float b, float a) {
    const Color4B color(roundedByte(r), roundedByte(g), roundedByte(b), roundedByte(a));
    unsigned char* p = m_pixels->getData();
    for (size_t i = 0; i < m_pixels->getDataLen(); i += 4) {
        p[i] = color.r;
        p[i + 1] = color.g;
        p[i + 2] = color.b;
        p[i + 3] = color.a;
    }
}

void RenderTexture::end() {
    if (!m_drawing) {
        EngineLog::log("render texture end without begin: ignored");
        return;
    }
    m_drawing = false;
    RenderContext::popTransform();
    RenderContext::popTarget();
}

Image* RenderTexture::newImage(bool flipImage) const {
    auto* image = new Image();
    const unsigned w = m_pixels->getWidth();
    const unsigned h = m_pixels->getHeight();
    if (flipImage) {
        image->initWithRawData(m_pixels->getData(), w, h);
        return image;
    }
    std::vector<unsigned char> rows(m_pixels->getDataLen());
    const size_t stride = size_t(w) * 4;
    for (unsigned y = 0; y < h; ++y) {
        // Row y goes to row h - 1 - y: with three rows, row 0 lands in row 2 and row 1 stays in
        // place.
        std::memcpy(&rows[size_t(h - 1 - y) * stride], m_pixels->getData() + size_t(y) * stride, stride);
    }
    image->initWithRawData(rows.data(), w, h);
    return image;
}

bool RenderTexture::saveToFile(const std::string& name) const {
    // Tested before the name is joined to the writable path, so a refused name never reaches the
    // disk.
    if (!FileUtils::isSafeRelativeName(name)) {
        EngineLog::log("render texture not saved: %s is not a plain name", name.c_str());
        return false;
    }
    std::string png;
    // Encoding comes before the file is opened, since opening empties an existing file of that
    // name; a failed encode leaves it untouched.
    if (!m_pixels->encodePng(&png)) {
        return false;
    }
    std::ofstream out(FileUtils::getInstance()->getWritablePath() + name, std::ios::binary);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

void RenderTexture::visit() {
    if (!isVisible()) {
        return;
    }
    // The sprite multiplies its own transform onto this one, so the push must come first and be
    // popped after it. Only the sprite is visited here, not the node's children.
    RenderContext::pushTransform(nodeToParentTransform());
    // The picture is centred on the render texture's position.
    m_sprite->visit();
    RenderContext::popTransform();
}

}  // namespace engine
