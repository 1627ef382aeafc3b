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

TEST(LabelDrawing, TenthsOfAnyTableValueAreDefined) {
    EXPECT_EQ(12, ui::truncatedTenths(1.25f));
    EXPECT_EQ(-12, ui::truncatedTenths(-1.25f));
    EXPECT_EQ(INT64_MAX, ui::truncatedTenths(1e30f));
    EXPECT_EQ(INT64_MIN, ui::truncatedTenths(-1e30f));
    EXPECT_EQ(0, ui::truncatedTenths(std::numeric_limits<float>::quiet_NaN()));
}

}  // namespace
