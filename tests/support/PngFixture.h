#pragma once
// Fixture pictures written as text and turned into PNG bytes with libpng (the
// engine's Image encoder), so that tests keep no binary files. One character
// per pixel, rows from the top:
//   'R' red, 'G' green, 'B' blue, 'W' white, 'K' black (all opaque),
//   'r' red at alpha 128, '.' transparent black.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/textures/Image.h"

inline engine::Color4B fixtureColor(char c) {
    switch (c) {
        case 'R':
            return engine::Color4B(255, 0, 0, 255);
        case 'G':
            return engine::Color4B(0, 255, 0, 255);
        case 'B':
            return engine::Color4B(0, 0, 255, 255);
        case 'W':
            return engine::Color4B(255, 255, 255, 255);
        case 'K':
            return engine::Color4B(0, 0, 0, 255);
        case 'r':
            return engine::Color4B(255, 0, 0, 128);
        default:
            return engine::Color4B(0, 0, 0, 0);
    }
}

// A new image (release it) of the rows.
inline engine::Image* fixtureImage(const std::vector<std::string>& rows) {
    const unsigned h = static_cast<unsigned>(rows.size());
    const unsigned w = h == 0 ? 0 : static_cast<unsigned>(rows[0].size());
    std::vector<unsigned char> pixels;
    for (const std::string& row : rows) {
        for (char c : row) {
            const engine::Color4B p = fixtureColor(c);
            pixels.insert(pixels.end(), {p.r, p.g, p.b, p.a});
        }
    }
    auto* image = new engine::Image();
    image->initWithRawData(pixels.data(), w, h);
    return image;
}

inline std::string fixturePng(const std::vector<std::string>& rows) {
    engine::Image* image = fixtureImage(rows);
    std::string png;
    EXPECT_TRUE(image->encodePng(&png));
    image->release();
    return png;
}

// The image's pixels as rows of fixture characters ('?' for other colours).
inline std::vector<std::string> fixtureRows(const engine::Image& image) {
    std::vector<std::string> rows;
    const char* known = "RGBWKr.";
    for (unsigned y = 0; y < image.getHeight(); ++y) {
        std::string row;
        for (unsigned x = 0; x < image.getWidth(); ++x) {
            const engine::Color4B p = image.getPixel(x, y);
            char found = '?';
            for (const char* k = known; *k != 0; ++k) {
                if (fixtureColor(*k) == p) {
                    found = *k;
                    break;
                }
            }
            row.push_back(found);
        }
        rows.push_back(row);
    }
    return rows;
}
