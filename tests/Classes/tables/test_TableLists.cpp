// The one cut of the list texts in table fields, and the named cuts of the
// fields whose readers take the empty text as one item or keep every place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "StringUtil.h"
#include "TableLists.h"

namespace {

using Items = std::vector<std::string>;

struct ListCase {
    const char* name;
    const char* text;
    const char* separators;
    Items items;
};

// The texts of the rule: doubled, leading, trailing and blank separators, the
// empty text, and a separator set of more than one character.
TEST(TableLists, ListItemsCutsEveryTableTextTheSameWay) {
    const ListCase cases[] = {
        {"plain", "101,3", ",", {"101", "3"}},
        {"doubled", "70::71", ":", {"70", "71"}},
        {"leading", ",3", ",", {"3"}},
        {"trailing", "900,20,", ",", {"900", "20"}},
        {"both ends and runs", ";;9986,20;;2,150;", ";", {"9986,20", "2,150"}},
        {"separators only", ",,,", ",", {}},
        {"empty", "", ",", {}},
        {"blank item is kept as text", "900, 20", ",", {"900", " 20"}},
        {"blank as separator", " a  b ", " ", {"a", "b"}},
        {"every character separates", "1,2;3", ",;", {"1", "2", "3"}},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(tbx::listItems(c.text, c.separators), c.items) << c.name;
    }
}

TEST(TableLists, ListEntriesCutsEntriesAndTheirValues) {
    using Entries = std::vector<Items>;
    EXPECT_EQ(tbx::listEntries("9986,20;;2,150", ";", ","), (Entries{{"9986", "20"}, {"2", "150"}}));
    EXPECT_EQ(tbx::listEntries("0.5,,0.8;1,1;", ";", ","), (Entries{{"0.5", "0.8"}, {"1", "1"}}));
    EXPECT_EQ(tbx::listEntries(";101;,3,", ";", ","), (Entries{{"101"}, {"3"}}));
    EXPECT_TRUE(tbx::listEntries("", ";", ",").empty());
}

struct NumberCase {
    const char* item;
    int32_t asInt;
    uint32_t asUnsigned;
};

// An item read as a number takes its leading digits as atoi does.
TEST(TableLists, ItemsReadTheirLeadingDigitsAsAtoiDoes) {
    const NumberCase cases[] = {
        {"20", 20, 20},
        {" 20", 20, 20},
        {"20abc", 20, 20},
        {"abc", 0, 0},
        {"", 0, 0},
        {"+7", 7, 7},
        {"-3", -3, static_cast<uint32_t>(-3)},
        {"4000000000", INT32_MAX, 4000000000u},
        {"99999999999", INT32_MAX, UINT32_MAX},
        {"0.5", 0, 0},
    };
    // Within range the reading is atoi's own.
    for (const char* item : {"20", " 20", "20abc", "abc", "", "+7", "-3", "0.5"}) {
        EXPECT_EQ(tbx::itemInt(item), std::atoi(item)) << item;
    }
    for (const NumberCase& c : cases) {
        EXPECT_EQ(tbx::itemInt(c.item), c.asInt) << c.item;
        EXPECT_EQ(tbx::itemUnsigned(c.item), c.asUnsigned) << c.item;
    }
    EXPECT_FLOAT_EQ(tbx::itemFloat("0.5"), 0.5f);
    EXPECT_FLOAT_EQ(tbx::itemFloat(" 0.8x"), 0.8f);
    EXPECT_FLOAT_EQ(tbx::itemFloat("x"), 0.0f);
}

// A decimal item that is no finite float (or, read as a double, no finite
// double) reads 0, as text without a number does; every finite reading stays
// strtof's (strtod's).
TEST(TableLists, DecimalItemsThatAreNoFiniteNumberReadZero) {
    const struct {
        const char* item;
        float value;
        double asDouble;
    } cases[] = {
        {"nan", 0.0f, 0.0},
        {"-nan", 0.0f, 0.0},
        {"NAN(12)", 0.0f, 0.0},
        {"inf", 0.0f, 0.0},
        {"-inf", 0.0f, 0.0},
        {"Infinity", 0.0f, 0.0},
        {"1e39", 0.0f, 1e39},
        {"-1e39", 0.0f, -1e39},
        {"1e308", 0.0f, 1e308},
        {"1e309", 0.0f, 0.0},
        {"-1e309", 0.0f, 0.0},
        {"1e999", 0.0f, 0.0},
        {"1e38", 1e38f, 1e38},
        {"-3", -3.0f, -3.0},
        {"-1", -1.0f, -1.0},
        {"0.1", 0.1f, 0.1},
        {"1e10", 1e10f, 1e10},
        {"2147483648", 2147483648.0f, 2147483648.0},
        {"9223372036854775808", 9223372036854775808.0f, 9223372036854775808.0},
        {"1.5", 1.5f, 1.5},
        {"0x10", 16.0f, 16.0},
        {"1e-50", 0.0f, 1e-50},
        {"  2.5;", 2.5f, 2.5},
        {"x", 0.0f, 0.0},
        {"", 0.0f, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tbx::itemFloat(c.item), c.value) << c.item;
        EXPECT_EQ(tbx::itemDouble(c.item), c.asDouble) << c.item;
    }
}

// The fields that take the empty text as one empty item: the rule otherwise,
// and the same cut as StringUtil::split.
TEST(TableLists, ListItemsOrOneEmptyGivesTheEmptyTextOneItem) {
    const ListCase cases[] = {
        {"empty", "", ";", {""}},
        {"doubled and trailing", "1,,2,", ",", {"1", "2"}},
        {"leading", ";a", ";", {"a"}},
        {"separators only", ";;", ";", {}},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(tbx::listItemsOrOneEmpty(c.text, c.separators), c.items) << c.name;
        EXPECT_EQ(StringUtil::split(c.text, c.separators), c.items) << c.name;
    }
    EXPECT_EQ(tbx::itemInt(tbx::listItemsOrOneEmpty("", ",").front()), 0);
}

// A list whose places pair with another list's keeps its empty pieces.
TEST(TableLists, ListItemsKeepingPlacesKeepsEveryPiece) {
    const ListCase cases[] = {
        {"empty", "", ";", {}},
        {"doubled", "101;;102", ";", {"101", "", "102"}},
        {"ends", ";101;", ";", {"", "101", ""}},
        {"one", "101", ";", {"101"}},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(tbx::listItemsKeepingPlaces(c.text, c.separators[0]), c.items) << c.name;
    }
}

}  // namespace
