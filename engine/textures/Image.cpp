/*
 * Fills a picture from PNG bytes, raw pixels or one colour, and gives it back as PNG bytes or
 * single pixels. The ways in set the width, the height and a buffer of width × height × 4 bytes
 * together, and the pixel methods and the encoder rely on that match. PNG work goes through
 * libpng's simplified png_image interface.
 */
#include "engine/textures/Image.h"

#include <png.h>

#include <cstring>

#include "engine/core/EngineLog.h"

namespace engine {

// Empties the picture first, so a failed decode leaves it empty; a refusal in initWithRawData or
// initWithColor keeps the earlier picture.
bool Image::initWithImageData(const unsigned char* data, size_t size) {
    m_width = 0;
    m_height = 0;
    m_pixels.clear();
    if (data == nullptr || size < 8) {
        EngineLog::log("image not decoded: %zu bytes is no PNG", size);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0) {
        EngineLog::log("image not decoded: %s", image.message);
        png_image_free(&image);
        return false;
    }
    // Checked from the header, before the buffer exists: the largest one is 8192 × 8192 × 4 =
    // 268,435,456 bytes.
    if (image.width == 0 || image.height == 0 || image.width > MAX_SIDE || image.height > MAX_SIDE) {
        EngineLog::log("image not decoded: size %ux%u refused", image.width, image.height);
        png_image_free(&image);
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which works out the byte count from the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        EngineLog::log("image not decoded: %s", image.message);
        png_image_free(&image);
        return false;
    }
    m_width = image.width;
    m_height = image.height;
    m_pixels.swap(pixels);
    return true;
}

bool Image::initWithRawData(const unsigned char* rgba, unsigned width, unsigned height) {
    if (rgba == nullptr || width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) {
        EngineLog::log("image from raw data refused: %ux%u", width, height);
        return false;
    }
    m_width = width;
    m_height = height;
    m_pixels.assign(rgba, rgba + size_t(width) * height * 4);
    return true;
}

bool Image::initWithColor(unsigned width, unsigned height, const Color4B& color) {
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) {
        return false;
    }
    m_width = width;
    m_height = height;
    m_pixels.resize(size_t(width) * height * 4);
    // The first row texel by texel, then copied: a frame's clear is a picture's first cost.
    unsigned char* row = m_pixels.data();
    const size_t rowBytes = size_t(width) * 4;
    for (size_t i = 0; i < rowBytes; i += 4) {
        row[i] = color.r;
        row[i + 1] = color.g;
        row[i + 2] = color.b;
        row[i + 3] = color.a;
    }
    for (unsigned y = 1; y < height; ++y) {
        // With width 2 and height 3 a row is 8 bytes, copied to offsets 8 and 16.
        std::memcpy(row + size_t(y) * rowBytes, row, rowBytes);
    }
    return true;
}

bool Image::encodePng(std::string* out) const {
    if (isEmpty()) {
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = m_width;
    image.height = m_height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer this call just reports the size needed; the second call writes the bytes, and
    // the last resize trims to the length written.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, m_pixels.data(), 0, nullptr) == 0) {
        return false;
    }
    out->resize(size);
    if (png_image_write_to_memory(&image, &(*out)[0], &size, 0, m_pixels.data(), 0, nullptr) == 0) {
        return false;
    }
    out->resize(size);
    return true;
}

Color4B Image::getPixel(unsigned x, unsigned y) const {
    if (x >= m_width || y >= m_height) {
        return Color4B(0, 0, 0, 0);
    }
    // In a picture 10 wide, the pixel at x 3, y 2 starts at byte (2 × 10 + 3) × 4 = 92.
    const unsigned char* p = &m_pixels[(size_t(y) * m_width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(unsigned x, unsigned y, const Color4B& color) {
    if (x >= m_width || y >= m_height) {
        return;
    }
    unsigned char* p = &m_pixels[(size_t(y) * m_width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

}  // namespace engine
