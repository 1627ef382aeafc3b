// Pictures arrive with downloaded updates: decoding must survive any bytes.
#include <cstddef>
#include <cstdint>

#include "engine/textures/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image;
    if (image.initWithImageData(data, size)) {
        (void)image.getPixel(image.getWidth() - 1, image.getHeight() - 1);
    }
    return 0;
}
