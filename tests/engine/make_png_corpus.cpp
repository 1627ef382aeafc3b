// Writes the seed pictures (PNG and JPEG) of the image decoder's fuzz corpus, so that the
// corpus is made from readable data instead of kept as binary files.
#include <fstream>
#include <string>

#include "engine/textures/Image.h"

namespace {
void write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    engine::Image image;
    image.initWithColor(3, 2, engine::Color4B(255, 0, 0, 128));
    image.setPixel(1, 1, engine::Color4B(0, 0, 0, 0));
    std::string png;
    if (!image.encodePng(&png)) {
        return 1;
    }
    write(dir + "small.png", png);
    write(dir + "truncated.png", png.substr(0, png.size() / 2));
    std::string badCrc = png;
    badCrc[png.size() - 20] ^= 0x55;
    write(dir + "corrupt.png", badCrc);
    write(dir + "signature.png", png.substr(0, 8));
    // Downloaded profile pictures may be JPEG files.
    std::string jpeg;
    if (!image.encodeJpeg(&jpeg)) {
        return 1;
    }
    write(dir + "small.jpg", jpeg);
    write(dir + "truncated.jpg", jpeg.substr(0, jpeg.size() / 2));
    write(dir + "marker.jpg", jpeg.substr(0, 3));
    return 0;
}
