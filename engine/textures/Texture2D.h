#pragma once
// A texture as data: the image file it comes from, the size of that file's
// bytes and, for PNG files, the pixel size from the image header. Nothing is
// decoded or uploaded; the stand-in only keeps what lookups and tests read.
#include <cstddef>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Texture2D : public Ref {
  public:
    static Texture2D* create(const std::string& path, const unsigned char* data, size_t size);

    const std::string& getPath() const { return m_path; }
    size_t getDataSize() const { return m_dataSize; }
    // 0 when the file is not a PNG.
    unsigned getPixelsWide() const { return m_pixelsWide; }
    unsigned getPixelsHigh() const { return m_pixelsHigh; }
    // Takes new bytes for the same image (a reload after a download).
    void initWithData(const unsigned char* data, size_t size);
    unsigned getReloadCount() const { return m_reloads; }
    void markReloaded() { ++m_reloads; }

  private:
    explicit Texture2D(const std::string& path) : m_path(path) {}

    std::string m_path;
    size_t m_dataSize = 0;
    unsigned m_pixelsWide = 0;
    unsigned m_pixelsHigh = 0;
    unsigned m_reloads = 0;
};

}  // namespace engine
