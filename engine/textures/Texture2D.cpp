/*
 * Turns the bytes of an image file, or a picture already decoded, into what a texture holds: a
 * retained picture, its pixel size and a byte count. initWithData checks the PNG header, decodes,
 * and hands the outcome to initWithImage, the one place where the held picture is swapped. Because
 * that swap also rewrites the sizes, values that initWithData wants to differ are set after it.
 */
#include "engine/textures/Texture2D.h"

#include <cstring>

#include "engine/core/EngineLog.h"
#include "engine/textures/Image.h"

namespace engine {
namespace {
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool namesPng(const std::string& path) {
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0;
}
}  // namespace

Texture2D* Texture2D::create(const std::string& path, const unsigned char* data, size_t size) {
    auto* texture = new Texture2D(path);
    texture->initWithData(data, size);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithImage(Image* image, const std::string& key) {
    if (image == nullptr || image->isEmpty()) {
        return nullptr;
    }
    auto* texture = new Texture2D(key);
    texture->initWithImage(image);
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (m_image != nullptr) {
        m_image->release();
    }
}

void Texture2D::initWithData(const unsigned char* data, size_t size) {
    m_dataSize = size;
    m_pixelsWide = 0;
    m_pixelsHigh = 0;
    // PNG: 8-byte signature, then the IHDR chunk (length, "IHDR", width, height).
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes is the least that reaches the end of the height: signature 8, length 4, type 4,
    // width 4, height 4. The reads at offsets 16 and 20 below rely on this test.
    if (data == nullptr || size < 24 || std::memcmp(data, signature, 8) != 0 ||
        std::memcmp(data + 12, "IHDR", 4) != 0) {
        initWithImage(nullptr);
        if (namesPng(m_path)) {
            // What draws it shows nothing; the name says which picture is broken.
            EngineLog::log("texture %s has no pixels: its bytes are no PNG", m_path.c_str());
        }
        return;
    }
    auto* image = new Image();
    if (image->initWithImageData(data, size)) {
        initWithImage(image);
    } else {
        initWithImage(nullptr);
        EngineLog::log("texture %s has no pixels: its PNG could not be decoded", m_path.c_str());
        // Has to follow initWithImage(nullptr), which sets both sizes to 0.
        m_pixelsWide = bigEndian32(data + 16);
        m_pixelsHigh = bigEndian32(data + 20);
    }
    image->release();
    m_dataSize = size;
}

void Texture2D::initWithImage(Image* image) {
    if (image != nullptr) {
        // Retained before the old one is released, so passing the picture already held does not
        // destroy it in between.
        image->retain();
    }
    if (m_image != nullptr) {
        m_image->release();
    }
    m_image = image;
    m_pixelsWide = image != nullptr ? image->getWidth() : 0;
    m_pixelsHigh = image != nullptr ? image->getHeight() : 0;
    m_dataSize = image != nullptr ? image->getDataLen() : 0;
}

}  // namespace engine
