#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "LabelDrawing.h"
#include "engine/labels/LabelTTF.h"
#include "support/EngineTestFixture.h"

namespace {

using LabelDrawingFixture = EngineTestFixture;

struct ColourCase {
    const char* text;
    bool parsed;
    uint8_t r, g, b;
};

// The tables' colour texts as designers write them, and as they go wrong.
TEST(LabelDrawing, AColourTextWrapsEachPartAndNeedsThreeParts) {
    const ColourCase cases[] = {
        {"254:255:255", true, 254, 255, 255},
        {"300:-5:90", true, 44, 251, 90},  // modulo 256
        {"256:0:257", true, 0, 0, 1},
        {"99999999999999999999:0:256", true, 255, 0, 0},  // too long: the largest int, then wrapped
        {"12:34:56:78", true, 12, 34, 56},
        {"1::2:3", true, 1, 2, 3},  // a doubled separator adds no part
        {":1:2:3:", true, 1, 2, 3},
        {"a:7:9", true, 0, 7, 9},  // no digits reads 0
        {"a:7:", false, 0, 0, 0},  // a trailing separator adds no part: two parts
        {"1:2", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const ColourCase& c : cases) {
        uint8_t rgb[3] = {1, 1, 1};
        EXPECT_EQ(c.parsed, ui::parseColour(c.text, rgb)) << c.text;
        if (c.parsed) {
            EXPECT_EQ(c.r, rgb[0]) << c.text;
            EXPECT_EQ(c.g, rgb[1]) << c.text;
            EXPECT_EQ(c.b, rgb[2]) << c.text;
        } else {
            EXPECT_EQ(1, rgb[0]) << c.text << " wrote nothing";
        }
    }
}

TEST_F(LabelDrawingFixture, QualityColoursSetTheFillAndLeaveWhatIsNoColour) {
    engine::LabelTTF* label = engine::LabelTTF::create("name", "", 20);
    label->setColor(engine::Color3B(9, 9, 9));
    ui::setQualityColours(label, "300:0:12", "");
    EXPECT_EQ(44, label->getColor().r);
    EXPECT_EQ(0, label->getColor().g);
    EXPECT_EQ(12, label->getColor().b);
    ui::setQualityColours(label, "1:2", "");
    EXPECT_EQ(44, label->getColor().r) << "a text of two parts leaves the colour";
    ui::setQualityColours(nullptr, "1:2:3", "4:5:6");  // an unbound member draws nothing
}

// The table holds single-precision floats: 2.3 is stored as 2.29999995 and
// still reads 23 tenths, as do the other one-decimal values.
TEST(LabelDrawing, TenthsOfATableFloatAreTakenInItsOwnPrecision) {
    struct Case {
        float value;
        int64_t tenths;
    };
    for (const Case& c : {Case{2.3f, 23}, Case{0.7f, 7}, Case{1.3f, 13}, Case{4.6f, 46}, Case{9.9f, 99},
                          Case{0.1f, 1}, Case{12.5f, 125}, Case{3.5f, 35}, Case{1.25f, 12}, Case{7.25f, 72},
                          Case{-2.3f, -23}, Case{-0.7f, -7}}) {
        EXPECT_EQ(c.tenths, ui::truncatedTenths(c.value)) << c.value;
    }
    // Every one-decimal value from 0.1 to 9.9, each as the table's float.
    for (int tenths = 1; tenths <= 99; ++tenths) {
        const float value = static_cast<float>(tenths) / 10.0f;
        EXPECT_EQ(tenths, ui::truncatedTenths(value)) << value;
    }
}

TEST(LabelDrawing, TenthsOfAnyTableValueAreDefined) {
    EXPECT_EQ(12, ui::truncatedTenths(1.25f));
    EXPECT_EQ(-12, ui::truncatedTenths(-1.25f));
    EXPECT_EQ(INT64_MAX, ui::truncatedTenths(1e30f));
    EXPECT_EQ(INT64_MIN, ui::truncatedTenths(-1e30f));
    EXPECT_EQ(INT64_MAX, ui::truncatedTenths(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(INT64_MAX, ui::truncatedTenths(std::numeric_limits<float>::max()));
    EXPECT_EQ(0, ui::truncatedTenths(std::numeric_limits<float>::quiet_NaN()));
}

}  // namespace
