// The JPEG side of Image, over libjpeg: pictures downloaded from the
// platforms' profile services, and share captures written as JPEG files.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// After the two above: it needs size_t and FILE declared.
#include <jpeglib.h>

#include "engine/core/EngineLog.h"
#include "engine/textures/Image.h"

namespace engine {
namespace {

// Bounds what a hostile progressive file may make the decoder keep.
constexpr long kMaxDecoderMemory = 64L << 20;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (corrupt but readable data) are not printed: the picture decides.
void onMessage(j_common_ptr) {}

// What a coder fills, on the heap: after a jump back only objects reached
// through an unchanged pointer keep defined values.
struct Buffers {
    std::vector<unsigned char> pixels;
    std::vector<unsigned char> row;
    unsigned char* encoded = nullptr;  // malloc'ed by libjpeg
    unsigned long length = 0;
    ~Buffers() { std::free(encoded); }
};

}  // namespace

bool Image::isJpegData(const unsigned char* data, size_t size) {
    return data != nullptr && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool Image::initWithJpegData(const unsigned char* data, size_t size) {
    m_width = 0;
    m_height = 0;
    m_pixels.clear();
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = &onError;
    errors.base.output_message = &onMessage;
    const std::unique_ptr<Buffers> work(new Buffers());
    if (setjmp(errors.jump) != 0) {
        EngineLog::log("image not decoded: %s", errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > MAX_SIDE ||
        info.image_height > MAX_SIDE) {
        EngineLog::log("image not decoded: size %ux%u refused", info.image_width, info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const unsigned width = info.output_width;
    const unsigned height = info.output_height;
    std::vector<unsigned char>& pixels = work->pixels;
    std::vector<unsigned char>& row = work->row;
    pixels.resize(size_t(width) * height * 4);
    row.resize(size_t(width) * 3);
    while (info.output_scanline < height) {
        const unsigned y = info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) {
            break;
        }
        unsigned char* out = &pixels[size_t(y) * width * 4];
        for (unsigned x = 0; x < width; ++x) {
            out[x * 4] = row[x * 3];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    m_width = width;
    m_height = height;
    m_pixels.swap(pixels);
    return true;
}

bool Image::encodeJpeg(std::string* out, int quality) const {
    if (isEmpty() || out == nullptr) {
        return false;
    }
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = &onError;
    errors.base.output_message = &onMessage;
    const std::unique_ptr<Buffers> work(new Buffers());
    work->row.resize(size_t(m_width) * 3);
    if (setjmp(errors.jump) != 0) {
        EngineLog::log("image not encoded: %s", errors.message);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &work->encoded, &work->length);
    info.image_width = m_width;
    info.image_height = m_height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // JPEG keeps no alpha: the colour channels are written as they are.
    std::vector<unsigned char>& row = work->row;
    while (info.next_scanline < m_height) {
        const unsigned char* in = &m_pixels[size_t(info.next_scanline) * m_width * 4];
        for (unsigned x = 0; x < m_width; ++x) {
            row[x * 3] = in[x * 4];
            row[x * 3 + 1] = in[x * 4 + 1];
            row[x * 3 + 2] = in[x * 4 + 2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    out->assign(reinterpret_cast<const char*>(work->encoded), work->length);
    return true;
}

}  // namespace engine
