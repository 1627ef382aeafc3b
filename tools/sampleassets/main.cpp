// Builds the sample asset set's generated files from readable text:
//
//   zov_sampleassets table NAME TEXT OUT    table NAME's rows (protobuf text) as a table file, the
//                                          required columns a row leaves out written with their defaults
//   zov_sampleassets picture TEXT OUT       a picture drawn one character a pixel, as PNG
//   zov_sampleassets placeholders DATA [LIST]
//                                          placeholder boxes for the frames DATA's layouts (and the
//                                          list file LIST) name and DATA lacks, in the sheets the
//                                          list names (Placeholders.h)
//
// Picture characters: 'R' red, 'G' green, 'B' blue, 'W' white, 'K' black,
// '.' transparent; '#' starts a comment line. Every row has the same width.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Placeholders.h"
#include "engine/core/Color.h"
#include "engine/textures/Image.h"
#include "support/TableText.h"

namespace {

// A picture larger than this is no sample picture, and its pixels would be
// allocated from the text's numbers.
constexpr size_t kMaxSide = 1024;

bool readText(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool pixelOf(char c, engine::Color4B* out) {
    switch (c) {
        case 'R':
            *out = engine::Color4B(255, 0, 0, 255);
            return true;
        case 'G':
            *out = engine::Color4B(0, 255, 0, 255);
            return true;
        case 'B':
            *out = engine::Color4B(0, 0, 255, 255);
            return true;
        case 'W':
            *out = engine::Color4B(255, 255, 255, 255);
            return true;
        case 'K':
            *out = engine::Color4B(0, 0, 0, 255);
            return true;
        case '.':
            *out = engine::Color4B(0, 0, 0, 0);
            return true;
        default:
            return false;
    }
}

int picture(const std::string& textPath, const std::string& outPath) {
    std::string text;
    if (!readText(textPath, &text)) {
        std::fprintf(stderr, "zov_sampleassets: cannot read %s\n", textPath.c_str());
        return 1;
    }
    std::vector<std::string> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string row = text.substr(start, end - start);
        start = end + 1;
        if (!row.empty() && row.back() == '\r') {
            row.pop_back();
        }
        if (!row.empty() && row[0] != '#') {
            rows.push_back(row);
        }
    }
    if (rows.empty() || rows.size() > kMaxSide || rows[0].size() > kMaxSide) {
        std::fprintf(stderr, "zov_sampleassets: %s: a picture has 1 to %zu rows of 1 to %zu pixels\n",
                     textPath.c_str(), kMaxSide, kMaxSide);
        return 1;
    }
    std::vector<unsigned char> pixels;
    for (size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != rows[0].size()) {
            std::fprintf(stderr, "zov_sampleassets: %s: row %zu is not %zu pixels wide\n", textPath.c_str(),
                         y + 1, rows[0].size());
            return 1;
        }
        for (char c : rows[y]) {
            engine::Color4B p;
            if (!pixelOf(c, &p)) {
                std::fprintf(stderr, "zov_sampleassets: %s: row %zu: unknown pixel '%c'\n", textPath.c_str(),
                             y + 1, c);
                return 1;
            }
            pixels.insert(pixels.end(), {p.r, p.g, p.b, p.a});
        }
    }
    auto* image = new engine::Image();
    std::string png;
    const bool encoded = image->initWithRawData(pixels.data(), static_cast<unsigned>(rows[0].size()),
                                                static_cast<unsigned>(rows.size())) &&
                         image->encodePng(&png);
    image->release();
    if (!encoded) {
        std::fprintf(stderr, "zov_sampleassets: %s: the picture could not be encoded\n", textPath.c_str());
        return 1;
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << png;
    if (!out) {
        std::fprintf(stderr, "zov_sampleassets: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}

int table(const std::string& name, const std::string& textPath, const std::string& outPath) {
    std::string text;
    if (!readText(textPath, &text)) {
        std::fprintf(stderr, "zov_sampleassets: cannot read %s\n", textPath.c_str());
        return 1;
    }
    try {
        // A sample row names only the columns it means; the rest are written
        // with their defaults, so the loader takes every row.
        ZovTest::writeWholeTableFile(outPath, name, text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zov_sampleassets: %s: %s\n", textPath.c_str(), e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "table" && argc == 5) {
        return table(argv[2], argv[3], argv[4]);
    }
    if (verb == "picture" && argc == 4) {
        return picture(argv[2], argv[3]);
    }
    if (verb == "placeholders" && (argc == 3 || argc == 4)) {
        std::string summary;
        std::string error;
        if (!sampleassets::writePlaceholders(argv[2], &summary, &error, argc == 4 ? argv[3] : "")) {
            std::fprintf(stderr, "zov_sampleassets: %s\n", error.c_str());
            return 1;
        }
        std::printf("placeholders: %s\n", summary.c_str());
        return 0;
    }
    std::fprintf(stderr,
                 "usage: zov_sampleassets table NAME TEXT OUT\n"
                 "       zov_sampleassets picture TEXT OUT\n"
                 "       zov_sampleassets placeholders DATA [LIST]\n");
    return 2;
}
