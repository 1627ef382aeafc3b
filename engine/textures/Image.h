#pragma once
// An RGBA picture in memory, 8 bits per channel, straight (not premultiplied)
// alpha, rows from the top. Made from a PNG or JPEG file's bytes (decoded with
// libpng or libjpeg, the format told by the data) or from raw pixels, and
// written back to PNG or JPEG bytes (render-texture saves, share captures and
// test fixtures). Any thread may use its own images.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {

class Image : public Ref {
  public:
    // Pictures larger than this on either side are refused before any
    // allocation, so that a hostile header cannot ask for gigabytes.
    static constexpr unsigned MAX_SIDE = 8192;

    Image() = default;

    // Decodes PNG or JPEG bytes (any colour type, converted to RGBA; a JPEG is
    // opaque); false (logged) when the bytes are no readable picture or it is
    // too large.
    bool initWithImageData(const unsigned char* data, size_t size);
    // JPEG bytes begin with FF D8 FF.
    static bool isJpegData(const unsigned char* data, size_t size);
    // Copies width × height × 4 bytes of RGBA pixels, rows from the top.
    bool initWithRawData(const unsigned char* rgba, unsigned width, unsigned height);
    // A picture of one colour.
    bool initWithColor(unsigned width, unsigned height, const Color4B& color);

    // PNG bytes of the picture; false when it is empty.
    bool encodePng(std::string* out) const;
    // Baseline JPEG bytes of the colour channels (alpha dropped) at a quality
    // of 1 to 100 (libjpeg's default, 75, unless given); false when it is empty.
    bool encodeJpeg(std::string* out, int quality = 75) const;

    unsigned getWidth() const { return m_width; }
    unsigned getHeight() const { return m_height; }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }
    const unsigned char* getData() const { return m_pixels.data(); }
    unsigned char* getData() { return m_pixels.data(); }
    size_t getDataLen() const { return m_pixels.size(); }
    // Transparent black outside the picture.
    Color4B getPixel(unsigned x, unsigned y) const;
    void setPixel(unsigned x, unsigned y, const Color4B& color);

  private:
    bool initWithJpegData(const unsigned char* data, size_t size);

    unsigned m_width = 0;
    unsigned m_height = 0;
    std::vector<unsigned char> m_pixels;
};

}  // namespace engine
