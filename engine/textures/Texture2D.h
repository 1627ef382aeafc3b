#pragma once
// A texture: the image file it comes from (or a key of our own for textures
// made from raw pixels), the size of the file's bytes, its pixel size and,
// when the bytes are a readable PNG, the decoded RGBA pixels that the
// software compositor of render textures samples. Nothing goes to a GPU.
// Files that are not PNG keep size 0 and no pixels; a PNG that cannot be
// decoded keeps the pixel size of its header and no pixels.
#include <cstddef>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
  public:
    static Texture2D* create(const std::string& path, const unsigned char* data, size_t size);
    // A texture over a decoded picture (retained); null for a null or empty image.
    static Texture2D* createWithImage(Image* image, const std::string& key = std::string());
    ~Texture2D() override;

    const std::string& getPath() const { return m_path; }
    size_t getDataSize() const { return m_dataSize; }
    // 0 when the file is not a PNG.
    unsigned getPixelsWide() const { return m_pixelsWide; }
    unsigned getPixelsHigh() const { return m_pixelsHigh; }
    // In points; the stand-in's content scale factor is 1.
    Size getContentSize() const { return Size(float(m_pixelsWide), float(m_pixelsHigh)); }
    // The decoded pixels, or null.
    const Image* getImage() const { return m_image; }
    bool hasPixels() const { return m_image != nullptr; }

    // Takes new bytes for the same image (a reload after a download).
    void initWithData(const unsigned char* data, size_t size);
    // Takes a decoded picture (retained) in place of the old one.
    void initWithImage(Image* image);
    unsigned getReloadCount() const { return m_reloads; }
    void markReloaded() { ++m_reloads; }

    // Sampling flags, kept as data (nearest-neighbour is what the compositor does anyway).
    void setAliasTexParameters() { m_antiAlias = false; }
    void setAntiAliasTexParameters() { m_antiAlias = true; }
    bool isAntiAlias() const { return m_antiAlias; }

  private:
    friend class TextureCache;
    explicit Texture2D(const std::string& path) : m_path(path) {}

    std::string m_path;
    size_t m_dataSize = 0;
    unsigned m_pixelsWide = 0;
    unsigned m_pixelsHigh = 0;
    unsigned m_reloads = 0;
    Image* m_image = nullptr;  // retained
    bool m_antiAlias = true;
};

}  // namespace engine
