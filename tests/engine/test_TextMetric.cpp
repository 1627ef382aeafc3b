#include <gtest/gtest.h>

#include <string>

#include "engine/core/TextMetric.h"

using engine::Size;
using engine::TextMetric;

TEST(TextMetric, FixedRuleForWidthAndLines) {
    struct Case {
        std::string text;
        Size want;
    };
    // The widest line counts. A break at the end still adds a line, and a character cut after two
    // bytes counts as one wide one.
    for (const Case& c : {Case{"", Size(0, 20)}, Case{"Lv.10", Size(50, 20)}, Case{"曹操", Size(40, 20)},
                          Case{"关羽 Lv.3", Size(40 + 50, 20)}, Case{"ab\n曹操曹", Size(60, 40)},
                          Case{"abc\n", Size(30, 40)}, Case{std::string("\xe6\x9b", 2), Size(20, 20)}}) {
        EXPECT_EQ(c.want, TextMetric::measure(c.text, 20.0f)) << c.text;
    }
}
