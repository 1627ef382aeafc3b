/*
 * Drives ChatManager without a window: raw 366-byte records go in through receive, and the tests
 * read back the lines per channel, the unread flag, the signals and the blacklist kept in the user
 * settings. The static helpers for counting, cutting, row heights, starred words and emoticon
 * markup are checked with tables of cases. The manager and the settings are singletons, so the
 * fixture destroys both around each of its tests and points the file paths at a temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ChannelChatCmd.h"
#include "ChatManager.h"
#include "Config.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

namespace {

class ChatManagerTest : public EngineTestFixture {
  protected:
    // The order matters: the old settings go before the paths change, and the manager goes last,
    // so that the one made on first use reads its blacklist from this test's directory.
    void SetUp() override {
        EngineTestFixture::SetUp();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(_dir.path());
        engine::FileUtils::getInstance()->setSearchPaths({_dir.path()});
        ChatManager::destroy();
    }
    void TearDown() override {
        ChatManager::destroy();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
        EngineTestFixture::TearDown();
    }
    ChatManager& chat() { return *ChatManager::instance(); }

    // A delivered line as the server sends it.
    static std::vector<uint8_t> record(uint32_t channel, uint64_t talker, const std::string& text,
                                       const std::string& name = "who") {
        // The send time is fixed at 1000, which the field test below expects back as sendTime.
        std::vector<uint8_t> r = Cmd::stChannelChatUserCmd::build(channel, talker, 1000, name, text);
        return r;
    }
    void deliver(uint32_t channel, uint64_t talker, const std::string& text) {
        const std::vector<uint8_t> r = record(channel, talker, text);
        // A failed ASSERT leaves only this helper, not the calling test. receive also returns true
        // for a blocked sender's line, so passing here does not mean that the line was stored.
        ASSERT_TRUE(chat().receive(r.data(), r.size()));
    }
    // The path is joined without a separator, so _dir.path() has to end in one. A second call
    // replaces the earlier list, since the stream truncates the file.
    void writeFilters(const std::string& xml) {
        std::filesystem::create_directories(_dir.path() + "datas/config");
        std::ofstream(_dir.path() + "datas/config/filters.xml") << xml;
    }
    std::string stored() const { return engine::UserDefault::getInstance()->getStringForKey("BLACKNAME"); }

    TempDir _dir;
};

TEST_F(ChatManagerTest, StartsOnWorldWithNoPartnerAndNoUnread) {
    EXPECT_EQ(chat().getCurrentChatType(), ChatManager::World);
    EXPECT_EQ(chat().getTalkerId(), 0u);
    EXPECT_EQ(chat().getTalkerName(), "");
    EXPECT_FALSE(chat().getHasUnreadPM());
    EXPECT_EQ(chat().getMsgNumByType(), 0);
}

TEST_F(ChatManagerTest, AFullChannelDropsItsOldestLineOnly) {
    // One line in another channel shows that the limit of 50 is counted per channel.
    deliver(ChatManager::Private, 5, "private");
    for (int i = 0; i < 50; ++i) {
        deliver(ChatManager::World, 9, "w" + std::to_string(i));
    }
    // With Private selected, the 51st World line must still push out w0 of its own channel and
    // leave the selected one alone.
    chat().setCurrentChatType(ChatManager::Private);
    deliver(ChatManager::World, 9, "w50");
    EXPECT_EQ(chat().getMsgNumByType(), 1);
    EXPECT_EQ(chat().getChatDataByIndex(0).content, "private");
    chat().setCurrentChatType(ChatManager::World);
    ASSERT_EQ(chat().getMsgNumByType(), 50);
    EXPECT_EQ(chat().getChatDataByIndex(0).content, "w1");
    EXPECT_EQ(chat().getChatDataByIndex(49).content, "w50");
    // An index past the end gives an empty line with channel 0 instead of failing.
    EXPECT_EQ(chat().getChatDataByIndex(50).content, "");
    EXPECT_EQ(chat().getChatDataByIndex(50).chatType, 0u);
}

TEST_F(ChatManagerTest, UnreadFlagAndSignalsByChannel) {
    std::vector<int> added;
    std::vector<bool> unread;
    Zov::Connection a = ChatManager::signals().lineAdded.connect([&](int c) { added.push_back(c); });
    Zov::Connection u = ChatManager::signals().unreadChanged.connect([&](bool v) { unread.push_back(v); });

    // A line from a blocked sender is dropped on arrival: it sets no flag and fires no lineAdded.
    chat().addBlackName(66, "bad");
    deliver(ChatManager::Private, 66, "blocked");
    EXPECT_FALSE(chat().getHasUnreadPM());
    EXPECT_TRUE(added.empty());

    // The window on the private channel: read at once.
    chat().setChatPanelOpen(true);
    chat().setCurrentChatType(ChatManager::Private);
    deliver(ChatManager::Private, 5, "seen");
    EXPECT_FALSE(chat().getHasUnreadPM());

    // Guild and the extra channel: stored, no flag.
    deliver(ChatManager::Guild, 5, "guild");
    deliver(ChatManager::Extra, 5, "two");
    EXPECT_FALSE(chat().getHasUnreadPM());
    EXPECT_TRUE(unread.empty());
    // Leaving Private while the panel stays open matters for the next step: an open window alone
    // does not mark a private line as read.
    chat().setCurrentChatType(ChatManager::Extra);
    EXPECT_EQ(chat().getMsgNumByType(), 1);

    // The window on another channel: the flag is set.
    deliver(ChatManager::Private, 5, "later");
    EXPECT_TRUE(chat().getHasUnreadPM());
    // The channel numbers come in order of arrival: Private 1, Guild 4, Extra 2, Private 1. The
    // blocked line is absent.
    EXPECT_EQ(added, (std::vector<int>{1, 4, 2, 1}));
    // One entry after four stored lines: unreadChanged fired for the last private line and not for
    // the one read at once.
    EXPECT_EQ(unread, (std::vector<bool>{true}));
    chat().setHasUnreadPM(false);
    EXPECT_EQ(unread, (std::vector<bool>{true, false}));
}

TEST_F(ChatManagerTest, ShortRecordsAreRefusedAndTextsStopAtTheirFieldEnd) {
    std::vector<uint8_t> r = record(ChatManager::World, 9, "x");
    // One byte short of the 366 of a whole record, so nothing is stored.
    EXPECT_FALSE(chat().receive(r.data(), 365));
    EXPECT_EQ(chat().getMsgNumByType(), 0);
    // Unterminated fields: the name stops at its 32 bytes, the text at 256.
    for (size_t i = 46; i < 78; ++i) {
        r[i] = 'n';
    }
    // This fills the record to its last byte with no terminator, so the reader must stop by width.
    // It accepts 256 bytes of text, one more than build writes.
    for (size_t i = 110; i < 366; ++i) {
        r[i] = 't';
    }
    ASSERT_TRUE(chat().receive(r.data(), r.size()));
    const ChatLine line = chat().getChatDataByIndex(0);
    EXPECT_EQ(line.talkerName, std::string(32, 'n'));
    EXPECT_EQ(line.targetName, "");
    EXPECT_EQ(line.content, std::string(256, 't'));
    EXPECT_EQ(line.sendTime, 1000u);
    EXPECT_EQ(line.talkerId, 9u);
}

// Four sends at 100 to 103 fill the window. At 110 the first is exactly ten seconds old and still
// counts; at 111 it has dropped out and a send is allowed again.
TEST_F(ChatManagerTest, SendingRateAllowsFourSendsInTenSeconds) {
    EXPECT_FALSE(chat().sendMsgTooFast(100));
    for (int t : {100, 101, 102}) {
        chat().addSendMsgTime(t);
    }
    EXPECT_FALSE(chat().sendMsgTooFast(103));
    chat().addSendMsgTime(103);
    EXPECT_TRUE(chat().sendMsgTooFast(110));
    EXPECT_FALSE(chat().sendMsgTooFast(111));
}

TEST_F(ChatManagerTest, Utf8CountingAndCutting) {
    std::string cjk;
    for (int i = 0; i < 60; ++i) {
        cjk += "汉";
    }
    // n is a limit in characters, chars the count reached and bytes the length after the cut: 60
    // characters of three bytes cut at 50 leave 150. The literals are split because a hex escape
    // would otherwise swallow a following letter such as c or b as another digit.
    const struct {
        std::string text;
        int n;
        int chars;
        size_t bytes;
    } cases[] = {
        {cjk, 50, 50, 150},
        {"ab\xD0\x96"
         "cd",
         3, 3, 4},  // a Cyrillic letter counts one
        {"ab\xD0\x96"
         "cd",
         10, 5, 6},
        {"", 5, 0, 0},
        {"\xF0\x9F\x98\x80"
         "a",
         1, 1, 4},
        {"a\x80"
         "b",
         5, 2, 3},           // a stray continuation byte is not counted
        {"a\xE6", 5, 2, 2},  // a lead byte at the end takes no bytes that are not there
    };
    for (const auto& c : cases) {
        const auto got = ChatManager::GetUtf8StrLen1(c.text, c.n);
        EXPECT_EQ(got.first, c.chars) << c.text;
        EXPECT_EQ(ChatManager::cutTooLongStr(c.text, c.n).size(), c.bytes) << c.text;
    }
    EXPECT_EQ(ChatManager::GetUtf8StrLen(cjk), 60);
}

TEST_F(ChatManagerTest, RowsAndListOffset) {
    // A row holds 400 points and a started row counts whole, so 401 takes two; a width of zero
    // still takes one.
    const struct {
        int width;
        int rows;
    } widths[] = {{0, 1}, {1, 1}, {400, 1}, {401, 2}, {800, 2}, {801, 3}};
    for (const auto& c : widths) {
        EXPECT_EQ(ChatManager::rowsForWidth(c.width), c.rows) << c.width;
    }
    EXPECT_EQ(ChatManager::getRowNum(""), 1);
    // 30 points a CJK character at size 30: 13 fit a row, 14 take two.
    EXPECT_EQ(ChatManager::getRowNum("汉汉汉汉汉汉汉汉汉汉汉汉汉"), 1);
    EXPECT_EQ(ChatManager::getRowNum("汉汉汉汉汉汉汉汉汉汉汉汉汉汉"), 2);
    // The first row takes 95 points and each further one 30, so two rows give 95 + 30 = 125.
    EXPECT_EQ(ChatManager::cellHeightForRows(2), 125);

    // The offset is what the lines leave free of 670 points: all of it when empty, 575 after one
    // line of a single row.
    EXPECT_EQ(chat().getOffsetY(), 670);
    deliver(ChatManager::World, 9, "a");
    EXPECT_EQ(chat().getOffsetY(), 670 - 95);
    EXPECT_EQ(chat().getCellSizeByIndex(0), std::make_pair(546, 95));
    // 700 points of lines: 7 lines of one row and one of two rows (665 + 125 > 670).
    for (int i = 0; i < 6; ++i) {
        deliver(ChatManager::World, 9, "a");
    }
    deliver(ChatManager::World, 9, "汉汉汉汉汉汉汉汉汉汉汉汉汉汉");
    // 665 + 125 = 790 is more than the view holds; the offset stops at 0 and does not go to -120.
    EXPECT_EQ(chat().getOffsetY(), 0);
}

TEST_F(ChatManagerTest, ClearHistoryKeepsFlagSendTimesAndBlacklist) {
    chat().addBlackName(3, "c");
    chat().setTalkerId(5);
    chat().setTalkerName("partner");
    chat().addSendMsgTime(10);
    deliver(ChatManager::Private, 5, "x");
    chat().clearHistory();
    chat().setCurrentChatType(ChatManager::Private);
    EXPECT_EQ(chat().getMsgNumByType(), 0);
    EXPECT_EQ(chat().getTalkerId(), 0u);
    EXPECT_EQ(chat().getTalkerName(), "");
    // The private line came while no window was open. Neither clearing the history nor selecting
    // Private on the manager resets the flag.
    EXPECT_TRUE(chat().getHasUnreadPM());
    // The send times outlive the history, so clearing it does not lift the rate limit.
    EXPECT_EQ(chat().getSendMsgTimes().size(), 1u);
    EXPECT_TRUE(chat().isInBlackName(3));
}

// The order is by number, not by text or insertion: as text, 12 and 30 would come before 7. A
// second name for a known id is ignored, and each entry ends in a semicolon.
TEST_F(ChatManagerTest, BlacklistStoredAscendingAndFirstNameKept) {
    chat().addBlackName(30, "thirty");
    chat().addBlackName(7, "seven");
    chat().addBlackName(12, "twelve");
    chat().addBlackName(7, "other");
    EXPECT_EQ(stored(), "7-seven;12-twelve;30-thirty;");
    ASSERT_EQ(chat().getBlackNameNum(), 3);
    EXPECT_EQ(chat().getblackIdByIndex(0), 7u);
    EXPECT_EQ(chat().getblackIdByIndex(1), 12u);
    EXPECT_EQ(chat().getblackIdByIndex(2), 30u);
    // Past the end the id is 0, and an unknown id below has an empty name.
    EXPECT_EQ(chat().getblackIdByIndex(3), 0u);
    EXPECT_EQ(chat().getNameByThisId(7), "seven");
    EXPECT_EQ(chat().getNameByThisId(8), "");

    // Flushed at once: a fresh settings instance reads it from the file.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(stored(), "7-seven;12-twelve;30-thirty;");

    for (uint64_t id : {7u, 12u, 30u}) {
        chat().removeBlcakName(id);
    }
    // Removing an id that is not listed changes nothing.
    chat().removeBlcakName(99);
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(chat().getBlackNameNum(), 0);
}

TEST_F(ChatManagerTest, StoredBlacklistIsReadPartByPart) {
    // Parts without a dash are skipped, so "nodash" and "42" leave no entry, and of two parts with
    // the same id the first wins.
    const struct {
        std::string stored;
        std::vector<std::pair<uint64_t, std::string>> entries;
    } cases[] = {
        {";;5-five;;nodash;42;9-nine;", {{5, "five"}, {9, "nine"}}},
        {"5-a-b;", {{5, "a"}}},                // a name with "-" comes back cut
        {"5-x;y;6-z;", {{5, "x"}, {6, "z"}}},  // a ";" in a name splits it
        {"5-first;5-second;", {{5, "first"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // The list is read when the manager is made, so the old one goes first and chat() below
        // builds a new one from the stored text.
        ChatManager::destroy();
        engine::UserDefault::getInstance()->setStringForKey("BLACKNAME", c.stored);
        ASSERT_EQ(chat().getBlackNameNum(), static_cast<int>(c.entries.size())) << c.stored;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(chat().getblackIdByIndex(static_cast<int>(i)), c.entries[i].first) << c.stored;
            EXPECT_EQ(chat().getNameByThisId(c.entries[i].first), c.entries[i].second) << c.stored;
        }
    }
}

// The blacklist is applied when a line arrives, not when lines are read, so blocking does not
// reach back into the history.
TEST_F(ChatManagerTest, ABlockedSendersEarlierLinesStay) {
    deliver(ChatManager::World, 8, "before");
    chat().addBlackName(8, "eight");
    deliver(ChatManager::World, 8, "after");
    ASSERT_EQ(chat().getMsgNumByType(), 1);
    EXPECT_EQ(chat().getChatDataByIndex(0).content, "before");
}

TEST_F(ChatManagerTest, WordListStarsWordsCaseBlind) {
    writeFilters(
        "<filters><Text word='gm'/><Text word='Bad'/><Text word='坏'/><Text/><IllegalText "
        "word='x'/></filters>");
    chat().loadWordsFilter();
    // Words are kept in upper case, which is how "gm" also matches "gM". An entry without a word
    // and elements of another name are passed over.
    EXPECT_EQ(chat().getWords().count("GM"), 1u);
    EXPECT_EQ(chat().getWords().count("X"), 0u);
    // One star stands for one character, not one byte: the three-byte 坏 becomes a single star.
    EXPECT_EQ(chat().replaceFilterWordsWithStars("a gM and bad 坏"), "a ** and *** *");
    writeFilters("not xml");
    // A file that does not parse empties the list; the words loaded before are not kept.
    chat().loadWordsFilter();
    EXPECT_TRUE(chat().getWords().empty());
}

TEST(ChatEmoticons, CodesBecomePicturesAndTheTextStaysText) {
    // "/sm" and "/smile" start at the same place: the later entry wins.
    const std::string layout =
        "<layout><vector var='Emotion'><menu text='/smile' filename='e1.png'/><menu text='/sm' "
        "filename='e2.png'/><menu text='' filename='e3.png'/></vector></layout>";
    // The loader holds layout by reference, so it must be replaced before this test returns; the
    // init at the end does that.
    config::init([&layout](config::Doc& doc, const char* name) -> config::Node {
        return std::string(name) == "layout.xml" ? config::parse_document(doc, layout.data(), layout.size())
                                                 : nullptr;
    });
    struct Case {
        const char* text;
        unsigned time;
        const char* markup;
    };
    const Case cases[] = {
        {"", 0, ""},
        {"hi", 0, "<text color='255,1,2,3'>hi</text>"},
        {"hi", 7, "<text time='7' color='255,1,2,3'>hi</text>"},
        {"a/smileb", 0,
         "<text color='255,1,2,3'>a</text><image src='e2.png'/><text color='255,1,2,3'>ileb</text>"},
        {"/sm/sm", 0, "<image src='e2.png'/><image src='e2.png'/>"},
        // The text is data: markup in it stays text.
        {"<b>&", 0, "<text color='255,1,2,3'>&lt;b&gt;&amp;</text>"},
    };
    for (const Case& c : cases) {
        // The colour is written alpha first, so 0xFF010203 gives 255,1,2,3, and a time of 0 leaves
        // the attribute out. In "a/smileb" the code "/sm" wins, which leaves "ileb" as text. The
        // entry with an empty code matches nowhere.
        EXPECT_EQ(formatChatContent(c.text, 0xFF010203u, c.time), c.markup) << c.text;
    }
    config::init([](config::Doc&, const char*) -> config::Node { return nullptr; });
}

}  // namespace
