// The guild rows' texts: event markups from their entries (hostile patterns
// included) through the main panel's redraw, and the member rows' online texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ArmyMainUi.h"
#include "GuildEventText.h"
#include "GuildMemberCell.h"
#include "GuildSmallControl.h"
#include "LegionData.h"
#include "RecordReader.h"
#include "TableCatalogue.h"
#include "engine/core/AutoreleasePool.h"
#include "globalSettingSata_notice.pb.h"
#include "support/TableLoad.h"
#include "union.pb.h"

namespace {

struct Notices {
    std::map<int, std::string> rows;
    int reads = 0;
    guild::NoticeLookup lookup() {
        return [this](int id) {
            ++reads;
            auto it = rows.find(id);
            return it == rows.end() ? std::string() : it->second;
        };
    }
};

struct Case {
    const char* entry;
    const char* pattern;
    const char* expected;
    int reads;
};

TEST(GuildEventText, EntriesGiveTheirRows) {
    const Case cases[] = {
        {"7,Li;Wang", "<c>%s</c> named %s", "<c>Li</c> named Wang", 1},
        {"7", "<c>%s</c> named %s", "<c>%s</c> named %s", 1},
        {"7,Li", "%s joined, 100%%", "Li joined, 100%", 1},
        {"7,a;b;c", "%s %s", "", 0},
        {"", "%s", "", 0},
        {",,", "%s", "", 0},
        {"7,Li;Wang", "%s %s %s", "%s %s %s", 1},  // more texts asked than given
        {"7,Li", "%s %d", "%s %d", 1},             // a conversion other than %s
        {"7,Li;Wang", "%n%s", "%n%s", 1},
        {"7,Li;Wang", "trailing %", "trailing %", 1},
        {"9,Li", "%s", "", 1},  // an absent row reads as the empty text
        // a name is shown as written, never read as markup
        {"7,<button type=\"2\" data=\"9\"/>;A&B", "%s %s",
         "&lt;button type=&quot;2&quot; data=&quot;9&quot;/&gt; A&amp;B", 1},
    };
    for (const Case& c : cases) {
        Notices notices;
        notices.rows[7] = c.pattern;
        EXPECT_EQ(guild::eventText(c.entry, notices.lookup()), c.expected) << c.entry << " / " << c.pattern;
        EXPECT_EQ(notices.reads, c.reads) << c.entry;
    }
}

TEST(GuildEventText, TheIdReadsAsAtoiClampedToTheIntRange) {
    // The entry comes from the server: digits past the int range read as its
    // bound, as do the table's own integers, never as an overflow.
    const struct {
        const char* entry;
        int id;
    } cases[] = {{"7,Li", 7},
                 {" +7,Li", 7},
                 {"7x;y,Li", 7},
                 {"x7,Li", 0},
                 {"-3", -3},
                 {"2147483647", 2147483647},
                 {"2147483648,Li", 2147483647},
                 {"99999999999999999999999,Li", 2147483647},
                 {"-2147483649", -2147483647 - 1},
                 {"-99999999999999999999999,Li", -2147483647 - 1}};
    for (const auto& c : cases) {
        std::vector<int> asked;
        guild::eventText(c.entry, [&asked](int id) {
            asked.push_back(id);
            return std::string("%s");
        });
        EXPECT_EQ(std::vector<int>{c.id}, asked) << c.entry;
    }
}

TEST(GuildEventText, LongTextsAreCutOnACharacterBoundary) {
    Notices notices;
    std::string wide;
    while (wide.size() < 1100) {
        wide += "\xE5\x86\x9B";  // one three-byte character
    }
    notices.rows[7] = "x%s";
    const std::string text = guild::eventText("7," + wide, notices.lookup());
    EXPECT_LE(text.size(), 1022u);
    EXPECT_GE(text.size(), 1020u);
    EXPECT_EQ((text.size() - 1) % 3, 0u) << "no character split";
}

TEST(GuildMemberCellText, OfflineTimesReadInWholeUnits) {
    const int64_t now = 1'700'000'000;
    const struct {
        int64_t elapsed;
        const char* text;
    } cases[] = {
        {59, "离线0分钟"},     {3599, "离线59分钟"}, {3600, "离线1小时"},
        {86399, "离线23小时"}, {86400, "离线1天"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GuildMemberCell::onlineText(static_cast<uint32_t>(now - c.elapsed), now), c.text)
            << c.elapsed;
    }
    EXPECT_EQ(GuildMemberCell::onlineText(0, now), "在线");
}

TEST(GuildSmallControlLayers, TheOwnRankChoosesTheButtons) {
    const uint64_t self = 0x100000007ULL;
    const struct {
        uint64_t current;
        uint32_t ownTitle;
        int layer;
    } cases[] = {
        {self, 1, 2}, {self, 4, 2},                                      // the own row, also the leader's
        {42, 1, 1},   {42, 2, 4},   {42, 3, 3}, {42, 4, 3}, {42, 0, 3},  // an absent own record reads title 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GuildSmallControl::buttonLayer(c.current, self, c.ownTitle), c.layer) << c.ownTitle;
    }
}

TEST(GuildSmallControlLayers, LookAsksForTheCardWithTheIdAtTen) {
    const std::vector<uint8_t> record = GuildSmallControl::observeRecord(0x0102030405060708ULL);
    ASSERT_EQ(record.size(), 18u);
    Zov::RecordReader at(record.data(), record.size());
    EXPECT_EQ(at.u16(), 2208);
    at.seek(10);
    EXPECT_EQ(at.u64(), 0x0102030405060708ULL);
    EXPECT_EQ(record[10], 0x08) << "little-endian";
}

TEST(ArmyMainUiEvents, TheRedrawRebuildsOneTextPerStoredEntry) {
    ZovTest::loadTable(tbx::globalSettingSata_notice(), R"(
        datas { tbxid: 7 id: 7 noticeTxt: "<c>%s</c> 任命 %s" }
        datas { tbxid: 8 id: 8 noticeTxt: "%s %s %s" })");
    LegionData::destroy();
    Union::union_info info;
    for (const char* entry : {"7,Li;Wang", "7", "", "8,a;b", "7,a;b;c"}) {
        info.add_union_log(entry);
    }
    getLegionData()->initArmyInfo(info);
    ArmyMainUi* panel = ArmyMainUi::create();
    ASSERT_NE(panel, nullptr);
    panel->retain();
    panel->refreshView();
    const std::vector<std::string> expected{"<c>Li</c> 任命 Wang", "<c>%s</c> 任命 %s", "", "%s %s %s", ""};
    EXPECT_EQ(panel->eventTexts(), expected);
    panel->release();
    engine::AutoreleasePool::getCurrent()->clear();
    LegionData::destroy();
}

}  // namespace
