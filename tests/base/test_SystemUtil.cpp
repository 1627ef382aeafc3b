/*
 * Checks the system helpers against independent references: checksums against zlib, compression
 * against its own round trip, and directories against std::filesystem. The text and time helpers
 * are driven by tables. The time tests switch the time zone of the process, and the directory
 * tests work in a scratch directory made for each test. Random input uses fixed seeds, so a
 * failing case comes back on the next run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SystemUtil.h"
#include "support/FileContents.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using Zov::FileSimpleInfo;
using Zov::SystemUtil;

namespace {

TEST(SystemUtil, Crc32MatchesTheStandardAndZlib) {
    // "123456789" is the customary CRC-32 test input and 0xCBF43926 its published result. The
    // length 9 leaves out the terminating zero of the array.
    const char check[] = "123456789";
    EXPECT_EQ(0xCBF43926u, SystemUtil::GeneratorCRC32(check, 9));
    EXPECT_EQ(0u, SystemUtil::GeneratorCRC32("", 0));

    std::mt19937 rng(12345);
    // The lengths sit around 8, 64 and 65536 bytes, where code that works in blocks and then
    // handles a remainder tends to go wrong.
    for (size_t len : {1u, 3u, 7u, 8u, 63u, 64u, 1000u, 65537u, 1u << 20}) {
        std::vector<unsigned char> data(len);
        for (auto& b : data) b = static_cast<unsigned char>(rng());
        uLong want = crc32(0L, data.data(), static_cast<uInt>(len));
        EXPECT_EQ(want, SystemUtil::GeneratorCRC32(data.data(), len)) << len;
    }
}

TEST(SystemUtil, Crc32IsSafeFromManyThreadsAtOnce) {
    // The update-download threads and the main thread compute CRCs together,
    // possibly as the very first calls of the process.
    std::vector<unsigned char> data(4096);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 31);
    // Taken from zlib, so within this test the threads are the first to call the helper under
    // test.
    const uint32_t want = static_cast<uint32_t>(crc32(0L, data.data(), static_cast<uInt>(data.size())));
    std::vector<std::thread> threads;
    // One int per thread. Each thread writes its own element, which is free of data races for int
    // but would not be for vector<bool>. The vector is read after the joins.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                wrong[t] += SystemUtil::GeneratorCRC32(data.data(), data.size()) != want;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(std::vector<int>(8, 0), wrong);
}

TEST(SystemUtil, ZlibRoundTrip) {
    struct Case {
        std::string data;
    };
    std::mt19937 rng(7);
    std::string random(5000, '\0');
    for (char& c : random) c = static_cast<char>(rng());
    const Case cases[] = {{""}, {"a"}, {std::string(100000, 'z')}, {random}};
    for (const Case& c : cases) {
        std::vector<unsigned char> packed;
        ASSERT_TRUE(SystemUtil::zlibCompress(c.data.data(), c.data.size(), packed)) << c.data.size();
        // One spare byte keeps the buffer non-empty for the empty input. outLen goes in as the
        // capacity and comes back as the number of bytes produced.
        std::vector<char> out(c.data.size() + 1);
        unsigned long outLen = out.size();
        ASSERT_TRUE(SystemUtil::zlibUncompress(packed.data(), packed.size(), out.data(), outLen));
        EXPECT_EQ(c.data, std::string(out.data(), outLen));
    }
}

TEST(SystemUtil, ZlibUncompressReportsFailures) {
    std::vector<unsigned char> packed;
    std::string text(1000, 'q');
    ASSERT_TRUE(SystemUtil::zlibCompress(text.data(), text.size(), packed));

    // The packed text expands to 1000 bytes, so ten cannot hold it. On failure the length must
    // stay at the capacity passed in, so callers have to test the return value and not the length.
    char small[10];
    unsigned long len = sizeof(small);
    testing::internal::CaptureStdout();
    bool ok = SystemUtil::zlibUncompress(packed.data(), packed.size(), small, len);
    // Capturing ends before the checks, otherwise the report of a failed check would be swallowed
    // too.
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    EXPECT_EQ(10u, len);  // left as it was
    EXPECT_EQ("ZOV_FATAL: (base/systemutil)zlibUncompress 输出缓冲区不够大\n", out);

    std::vector<unsigned char> bad(packed);
    // The low four bits of the first byte name the compression method, which must be 8. The
    // 2000-byte buffer is large enough, so the failure can come from the data alone.
    bad[0] = 0x00;  // not a zlib header
    char big[2000];
    len = sizeof(big);
    testing::internal::CaptureStdout();
    ok = SystemUtil::zlibUncompress(bad.data(), bad.size(), big, len);
    out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    EXPECT_EQ(2000u, len);
    EXPECT_EQ("ZOV_FATAL: (base/systemutil)zlibUncompress 输入数据有错误\n", out);
}

TEST(SystemUtil, ReplaceAllAndPaths) {
    struct Case {
        const char* str;
        const char* search;
        const char* repl;
        const char* want;
    };
    // Replacing starts over until the search text is gone: "aaaa" becomes "aa" and then "a". When
    // the replacement contains the search text that would never finish, so "ab" gets a single pass
    // and becomes "aab". StringUtil::replace differs, as it makes one pass in every case.
    const Case cases[] = {
        {"a b  c", " ", "%20", "a%20b%20%20c"},
        {"aaaa", "aa", "a", "a"},  // repeats until the text is gone
        {"abc", "", "x", "abc"},
        {"ab", "a", "aa", "aab"},  // replacement holding the search text ends after one pass
    };
    for (const Case& c : cases) {
        std::string s = c.str;
        SystemUtil::replace_all(s, c.search, c.repl);
        EXPECT_EQ(c.want, s) << c.str;
    }
    EXPECT_EQ("ui\\img\\a.png", SystemUtil::replaceSlash("ui/img/a.png"));
    EXPECT_EQ("a.png", SystemUtil::getShortName("ui/img/a.png"));
    EXPECT_EQ("a.png", SystemUtil::getShortName("a.png"));
    EXPECT_EQ("", SystemUtil::getShortName("dir/"));
}

TEST(SystemUtil, Utf8Helpers) {
    struct Case {
        std::string text;
        int len;
        std::vector<std::string> chars;
    };
    const std::string zhong = "\xE4\xB8\xAD";  // 中
    const std::string wen = "\xE6\x96\x87";    // 文
    // A valid multi-byte character counts 2 whatever its byte length, and a single byte counts 1,
    // so two such characters and "a" give 2 + 2 + 1 = 5. Bytes that do not form a valid character
    // are split off one at a time and count 1 each. Zero bytes add neither length nor an element.
    const Case cases[] = {
        {zhong + wen + "a", 5, {zhong, wen, "a"}},
        {"abc", 3, {"a", "b", "c"}},
        {"", 0, {}},
        {"\xC3\xA9", 2, {"\xC3\xA9"}},                        // two-byte character
        {"\xF0\x9F\x98\x80!", 3, {"\xF0\x9F\x98\x80", "!"}},  // four-byte character
        {"a\xE4\xB8", 3, {"a", "\xE4", "\xB8"}},              // truncated at the end
        {"\xE4"
         "a",
         2,
         {"\xE4", "a"}},                                // lead byte without continuation
        {"\xFF\x80", 2, {"\xFF", "\x80"}},              // not UTF-8 at all
        {"\xC0\xAF", 2, {"\xC0", "\xAF"}},              // overlong form
        {"\xED\xA0\x80", 3, {"\xED", "\xA0", "\x80"}},  // surrogate
        {std::string("a\0b", 3), 2, {"a", "b"}},        // zero bytes are passed over
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.len, SystemUtil::getLenForCn(c.text)) << testing::PrintToString(c.text);
        // Filled beforehand to show that the characters are appended. A caller reusing a vector
        // has to clear it first.
        std::vector<std::string> chars{"keep"};
        SystemUtil::getCharVecForCN(c.text, chars);
        std::vector<std::string> want{"keep"};
        want.insert(want.end(), c.chars.begin(), c.chars.end());
        EXPECT_EQ(want, chars) << testing::PrintToString(c.text);
    }
}

TEST(SystemUtil, Utf8PrefixLengthNeverEndsInsideACharacter) {
    // "a", a three-byte character, "b" (split so that "b" is no hex digit).
    const std::string mixed =
        "a\xE4\xB8\xAD"
        "b";
    struct Case {
        std::string text;
        size_t limit;
        size_t length;
    };
    // In the mixed text "a" is byte 0, the long character bytes 1 to 3 and "b" byte 4. A limit of
    // 4 keeps the whole character, while 3 would cut before its last byte, so the length falls
    // back to 1. The result can be 0 for a positive limit, so a loop that cuts text piece by piece
    // must allow for no progress.
    const Case cases[] = {
        {mixed, 10, 5},               // shorter than the limit: all of it
        {mixed, 5, 5},                // exactly the limit
        {mixed, 4, 4},                // the cut falls before "b"
        {mixed, 3, 1},                // on the character's last byte: back to its start
        {mixed, 2, 1},                // on its middle byte
        {mixed, 1, 1},                // before its first byte
        {mixed, 0, 0},                // nothing
        {"\x80\x80\x80", 2, 0},       // continuation bytes only: nothing fits
        {"\xF0\x9F\x98\x80z", 3, 0},  // inside a four-byte character at the start
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.length, SystemUtil::utf8PrefixLength(c.text, c.limit))
            << testing::PrintToString(c.text) << " cut at " << c.limit;
    }
}

TEST(SystemUtil, DurationTexts) {
    struct Case {
        int seconds;
        const char* ms;
        const char* hms;
    };
    // The short form drops whole hours and the long form does not wrap at 24: 25 * 3600 + 61
    // seconds is "01:01" in one and "25:01:01" in the other.
    const Case cases[] = {
        {25 * 3600 + 61, "01:01", "25:01:01"},
        {3600 + 125, "02:05", "01:02:05"},
        {0, "00:00", "00:00:00"},
        {59, "00:59", "00:00:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ms, SystemUtil::getFormatTime(c.seconds)) << c.seconds;
        EXPECT_EQ(c.hms, SystemUtil::getFormatTimeHMS(c.seconds)) << c.seconds;
    }
}

class SystemUtilZone : public ::testing::Test {
  protected:
    void zone(const char* tz) { _zone.set(tz); }
    ZovTest::ScopedTimeZone _zone;
};

TEST_F(SystemUtilZone, LocalTimeTexts) {
    const time_t t = 1709618828;  // 2024-03-05 06:07:08 UTC
    struct Case {
        const char* tz;
        const char* local;
        const char* date;
    };
    // The sign in a POSIX zone name is the reverse of everyday use: "CST-8" is eight hours ahead
    // of UTC, so 06:07 becomes 14:07. "UTC+12" is twelve hours behind and falls on the day before,
    // which tests the date as well.
    const Case cases[] = {
        {"UTC", "[03月05日 06:07:08]", "2024-03-05"},
        {"CST-8", "[03月05日 14:07:08]", "2024-03-05"},
        {"EST5", "[03月05日 01:07:08]", "2024-03-05"},
        {"UTC+12", "[03月04日 18:07:08]", "2024-03-04"},
    };
    for (const Case& c : cases) {
        zone(c.tz);
        EXPECT_EQ(c.local, SystemUtil::getLocalTime(t)) << c.tz;
        EXPECT_EQ(c.date, SystemUtil::getLocalDateime(t)) << c.tz;
    }
}

// Each test gets a scratch directory (the shared ::TempDir).
class TempDir : public ::testing::Test {
  protected:
    void writeFile(const std::string& rel, size_t bytes) {
        ZovTest::writeFile(_dir + "/" + rel, std::string(bytes, 'x'));
    }
    // Must stay declared above _dir, whose initialiser reads it: members are initialised in order
    // of declaration. The leading :: is needed because the plain name means this fixture inside
    // the class.
    const ::TempDir _temp;
    // Without the trailing '/': the tests join with "/" themselves.
    const std::string _dir = _temp.str();
};

TEST_F(TempDir, MakeDirCreatesEveryParentButNotTheFile) {
    // Whatever follows the last slash is taken as a file name and not created. A path ending in a
    // slash, as in "/x/y/" below, therefore creates its last part as well.
    SystemUtil::makeDir(_dir + "/a/b/c/file.dat");
    EXPECT_TRUE(fs::is_directory(_dir + "/a/b/c"));
    EXPECT_FALSE(fs::exists(_dir + "/a/b/c/file.dat"));
    SystemUtil::makeDir(_dir + "/a/b/c/file.dat");  // existing directories are fine
    SystemUtil::makeDir(_dir + "/x/y/");
    EXPECT_TRUE(fs::is_directory(_dir + "/x/y"));
    // The process mask would otherwise remove bits from the mode: a mask of 022 turns 0775 into
    // 0755. The old mask is put back before the check, so a failure cannot leave it changed for
    // later tests.
    mode_t old = umask(0);
    SystemUtil::makeDir(_dir + "/perm/f");
    umask(old);
    EXPECT_EQ(fs::perms(0775), fs::status(_dir + "/perm").permissions() & fs::perms::mask);
}

TEST_F(TempDir, FindFilesListsFilesFlatOrRecursive) {
    SystemUtil::makeDir(_dir + "/sub/deeper/");
    SystemUtil::makeDir(_dir + "/.hidden/");
    writeFile("one.txt", 3);
    writeFile(".dotfile", 1);
    writeFile("sub/two.bin", 10);
    writeFile("sub/deeper/three", 0);
    writeFile(".hidden/secret", 5);
    // Following the link would also list one.txt again under sub/loop, so the exact lists below
    // show that it is not entered. They also leave out .dotfile and the contents of .hidden.
    fs::create_directory_symlink(_dir, _dir + "/sub/loop");  // must not recurse forever

    // Directory order is not specified, so entries are turned into "path:name:size" texts and
    // sorted before comparing.
    auto sorted = [](std::vector<FileSimpleInfo> v) {
        std::vector<std::string> names;
        for (const auto& f : v)
            names.push_back(f.fullPath + ":" + f.fileName + ":" + std::to_string(f.fileSize));
        std::sort(names.begin(), names.end());
        return names;
    };

    std::vector<FileSimpleInfo> files(3);  // emptied first
    SystemUtil::FindFiles(_dir, files, false);
    EXPECT_EQ((std::vector<std::string>{_dir + "/one.txt:one.txt:3"}), sorted(files));

    SystemUtil::FindFiles(_dir, files, true);
    EXPECT_EQ((std::vector<std::string>{_dir + "/one.txt:one.txt:3", _dir + "/sub/deeper/three:three:0",
                                        _dir + "/sub/two.bin:two.bin:10"}),
              sorted(files));

    // The vector still holds the three results of the recursive call, so a missing directory has
    // to clear it and not just return.
    SystemUtil::FindFiles(_dir + "/missing", files, true);
    EXPECT_TRUE(files.empty());
}

}  // namespace
