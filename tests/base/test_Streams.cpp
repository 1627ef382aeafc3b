/*
 * Exercises the memory and file streams through their shared interface of status, position, seek,
 * read and write, and then a line-based log. The memory tests pin one central rule: standing at
 * the end of the block gives StatusFailed, while a closed stream has its own status and refuses
 * calls. The file tests work in a temporary directory and compare what a stream reports with what
 * a separate helper reads from disk, so data has to be flushed or closed before it is compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "FileLog.h"
#include "FileStream.h"
#include "MemStream.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using Zov::FileStream;
using Zov::MemStream;
using Zov::Stream;

namespace {

// ---- memory streams ----

TEST(MemStream, StartsOpenAtZero) {
    MemStream m(10);
    EXPECT_EQ(Stream::StatusOpen, m.status());
    EXPECT_EQ(10u, m.size());
    EXPECT_EQ(0u, m.position());
    EXPECT_EQ(m.data(), m.pointer());
    EXPECT_FALSE(m.eof());
}

TEST(MemStream, Seek) {
    struct Case {
        uint32_t start;
        int64_t offset;
        Stream::SeekMode mode;
        bool ok;
        uint32_t position;
        Stream::Status status;
    };
    // Each row starts from a ten-byte block, so SeekEnd with -3 lands on 10 - 3 = 7. A refused
    // seek must leave position and status alone. The wide offsets matter because 4 + 0xFFFFFFFF
    // cut to 32 bits is 3, which would pass as a valid position. With INT64_MAX even a 64-bit sum
    // would overflow, so the range has to be checked without simply adding.
    const Case cases[] = {
        {0, 10, Stream::SeekStart, true, 10, Stream::StatusFailed},  // reaching the end
        {0, 11, Stream::SeekStart, false, 0, Stream::StatusOpen},    // past it: nothing changes
        {4, 3, Stream::SeekCurrent, true, 7, Stream::StatusOpen},
        {4, -4, Stream::SeekCurrent, true, 0, Stream::StatusOpen},
        {4, -5, Stream::SeekCurrent, false, 4, Stream::StatusOpen},  // before the start
        {0, -1, Stream::SeekStart, false, 0, Stream::StatusOpen},
        {4, 7, Stream::SeekCurrent, false, 4, Stream::StatusOpen},
        {4, 0, Stream::SeekEnd, true, 10, Stream::StatusFailed},
        {4, -3, Stream::SeekEnd, true, 7, Stream::StatusOpen},
        {4, 1, Stream::SeekEnd, false, 4, Stream::StatusOpen},
        // Offsets that would wrap a 32-bit sum.
        {4, 0xFFFFFFFFll, Stream::SeekCurrent, false, 4, Stream::StatusOpen},
        {4, 0x100000000ll - 2, Stream::SeekCurrent, false, 4, Stream::StatusOpen},
        {4, INT64_MAX, Stream::SeekCurrent, false, 4, Stream::StatusOpen},
        {4, INT64_MIN, Stream::SeekCurrent, false, 4, Stream::StatusOpen},
        {4, -0x100000000ll, Stream::SeekEnd, false, 4, Stream::StatusOpen},
    };
    for (const Case& c : cases) {
        MemStream m(10);
        // A fatal check, because the expected position and status below mean nothing if the
        // starting point was not reached.
        ASSERT_TRUE(m.seek(c.start, Stream::SeekStart));
        EXPECT_EQ(c.ok, m.seek(c.offset, c.mode)) << c.start << " " << c.offset << " " << c.mode;
        EXPECT_EQ(c.position, m.position()) << c.start << " " << c.offset << " " << c.mode;
        EXPECT_EQ(c.status, m.status()) << c.start << " " << c.offset << " " << c.mode;
    }
}

TEST(MemStream, SeekingBackFromTheEndReopens) {
    MemStream m(10);
    ASSERT_TRUE(m.seek(10, Stream::SeekStart));
    // The status follows the position and is not latched: 10 of 10 reads as failed, and moving
    // back to 9 opens the stream again.
    EXPECT_EQ(Stream::StatusFailed, m.status());
    EXPECT_TRUE(m.eof());
    ASSERT_TRUE(m.seek(9, Stream::SeekStart));
    EXPECT_EQ(Stream::StatusOpen, m.status());
    EXPECT_FALSE(m.eof());
}

TEST(MemStream, WritesAreCutAtTheEnd) {
    MemStream m(10);
    // Known filler, so the final comparison also shows that the first eight bytes were not
    // touched.
    std::memset(m.data(), '.', 10);
    ASSERT_TRUE(m.seek(8, Stream::SeekStart));
    // Two bytes are left from position 8, so "ab" is stored and "cd" dropped. The return value is
    // the count stored, which callers must compare with the length they passed.
    EXPECT_EQ(2, m.write("abcd", 4));
    EXPECT_EQ(10u, m.position());
    EXPECT_EQ(Stream::StatusFailed, m.status());
    char buf[4] = {};
    EXPECT_EQ(0, m.read(buf, 4));  // served at status 1: nothing left
    EXPECT_EQ(0, m.write("x", 1));
    EXPECT_EQ("........ab", std::string(reinterpret_cast<char*>(m.data()), 10));
}

TEST(MemStream, ReadsAndWritesMoveThePosition) {
    MemStream m(6);
    EXPECT_EQ(6, m.write("hello!", 6));
    ASSERT_TRUE(m.seek(0, Stream::SeekStart));
    char buf[8] = {};
    EXPECT_EQ(0, m.read(buf, 0));
    EXPECT_EQ(4, m.read(buf, 4));
    EXPECT_EQ("hell", std::string(buf, 4));
    EXPECT_EQ(4u, m.position());
    EXPECT_EQ(m.data() + 4, m.pointer());
    EXPECT_EQ(2, m.read(buf, 8));
    EXPECT_EQ("o!", std::string(buf, 2));
    // The position is already 6 of 6 here, where a valid buffer would give 0. The -1 shows that a
    // null buffer is refused even at the end.
    EXPECT_EQ(-1, m.read(nullptr, 1));
    EXPECT_EQ(-1, m.write(nullptr, 1));
    EXPECT_EQ(0, m.read(buf, 0xFFFFFFFFu));  // at the end; a huge length cannot wrap
    ASSERT_TRUE(m.seek(5, Stream::SeekStart));
    // In 32 bits 5 + 0xFFFFFFFF wraps to 4, which looks like it fits in six bytes. Comparing the
    // length with the one byte left avoids that.
    EXPECT_EQ(1, m.read(buf, 0xFFFFFFFFu));
}

TEST(MemStream, SetPositionIsClampedToTheSize) {
    MemStream m(10);
    m.set_position(3);
    EXPECT_EQ(3u, m.position());
    EXPECT_EQ(Stream::StatusOpen, m.status());
    // Unlike seek(), which refuses a target past the end and stays put, this moves to the end, and
    // the status changes with it.
    m.set_position(1000);
    EXPECT_EQ(10u, m.position());
    EXPECT_EQ(Stream::StatusFailed, m.status());
    char buf[4];
    EXPECT_EQ(0, m.read(buf, 4));
}

TEST(MemStream, ClosedStreamRefusesEverything) {
    MemStream m(10);
    m.close();
    EXPECT_EQ(Stream::StatusClosed, m.status());
    char buf[4] = {};
    // -1 tells a closed stream from an exhausted one, which returns 0.
    EXPECT_EQ(-1, m.read(buf, 4));
    EXPECT_EQ(-1, m.write(buf, 4));
    EXPECT_FALSE(m.seek(0, Stream::SeekStart));  // must not reopen a freed block
    EXPECT_EQ(nullptr, m.data());
    m.close();  // idempotent
    EXPECT_EQ(Stream::StatusClosed, m.status());
}

TEST(MemStream, WithoutAutoReleaseTheCallerKeepsTheBlock) {
    unsigned char* block = nullptr;
    {
        MemStream m(4);
        m.write("keep", 4);
        // Must come before close(), which otherwise frees the block. From here the caller owns it
        // and releases it with delete[], and data() still returns it after the close.
        m.setAutoRelease(false);
        block = m.data();
        m.close();
        EXPECT_EQ(block, m.data());
    }
    EXPECT_EQ("keep", std::string(reinterpret_cast<char*>(block), 4));
    delete[] block;
}

TEST(MemStream, ZeroSize) {
    MemStream empty(0);
    EXPECT_EQ(0u, empty.size());
    // Position 0 is both the start and the end of an empty block, so the seek succeeds and yet
    // leaves the end status.
    EXPECT_TRUE(empty.seek(0, Stream::SeekStart));
    EXPECT_EQ(Stream::StatusFailed, empty.status());
    char buf[1];
    EXPECT_EQ(0, empty.read(buf, 1));
}

// ---- file streams ----

class FileStreams : public ::testing::Test {
  protected:
    // The name is appended with no separator, so the directory path has to end with one.
    std::string path(const char* name) const { return _dir.path() + name; }
    static std::string contents(const std::string& p) { return ZovTest::readFile(p); }
    static void put(const std::string& p, const std::string& text) { ZovTest::writeFile(p, text); }
    TempDir _dir;
};

TEST_F(FileStreams, StartsClosed) {
    FileStream f;
    EXPECT_EQ(Stream::StatusClosed, f.status());
    EXPECT_TRUE(f.eof());
    EXPECT_EQ(0u, f.position());
    EXPECT_FALSE(f.seek(0, Stream::SeekStart));
    char buf[2];
    // A file stream that is not open answers 0 here, where a closed memory stream answers -1, so
    // code working on the base type cannot rely on one value.
    EXPECT_EQ(0, f.read(buf, 2));
    EXPECT_EQ(0, f.write("ab", 2));
    EXPECT_EQ(nullptr, f.data());
    EXPECT_EQ(nullptr, f.pointer());
}

TEST_F(FileStreams, OpenModes) {
    struct Case {
        const char* mode;  // null: read-update, creating when missing
        bool exists;
        bool ok;
        bool existsAfter;
        uint32_t size;
    };
    const Case cases[] = {
        {nullptr, false, true, true, 0},                               // created ("wb+")
        {nullptr, true, true, true, 5},                                // kept ("rb+")
        {"rb", false, false, false, 0},                                // readers never create
        {"rb", true, true, true, 5},     {"wb", true, true, true, 0},  // truncated
        {"ab", false, true, true, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name per row, so whether the file exists beforehand depends on that row's flag
        // alone. The counter has already moved on when a failure prints it: the first row reports
        // 1.
        std::string p = path(("f" + std::to_string(n++)).c_str());
        if (c.exists)
            put(p, "hello");
        FileStream f;
        EXPECT_EQ(c.ok, f.open(p, c.mode)) << n;
        EXPECT_EQ(c.ok ? Stream::StatusOpen : Stream::StatusFailed, f.status()) << n;
        EXPECT_EQ(c.size, f.size()) << n;
        f.close();
        EXPECT_EQ(c.existsAfter, fs::exists(p)) << n;
        // The size alone would not show that the five old bytes survived the update mode, so the
        // text is compared too.
        if (c.exists && c.mode == nullptr) {
            EXPECT_EQ("hello", contents(p));
        }
    }
}

TEST_F(FileStreams, ConstructorOpensAndSizeStaysUntilReopened) {
    std::string p = path("grow.bin");
    put(p, "12345");
    {
        FileStream f(p);
        ASSERT_EQ(Stream::StatusOpen, f.status());
        EXPECT_EQ(5u, f.size());
        ASSERT_TRUE(f.seek(0, Stream::SeekEnd));
        EXPECT_EQ(3, f.write("678", 3));
        EXPECT_EQ(5u, f.size());  // measured at open
        EXPECT_EQ(8u, f.position());
        // Reopening without close() must first get the three written bytes into the file, or the
        // new size would still be 5 instead of 5 + 3 = 8.
        ASSERT_TRUE(f.open(p));
        EXPECT_EQ(8u, f.size());
    }
    EXPECT_EQ("12345678", contents(p));
}

TEST_F(FileStreams, SeekReportsTheRealResult) {
    std::string p = path("seek.bin");
    put(p, "abcdef");
    FileStream f(p, "rb");
    EXPECT_TRUE(f.seek(2, Stream::SeekStart));
    EXPECT_EQ(2u, f.position());
    EXPECT_TRUE(f.seek(1, Stream::SeekCurrent));
    EXPECT_EQ(3u, f.position());
    EXPECT_TRUE(f.seek(-1, Stream::SeekEnd));
    EXPECT_EQ(5u, f.position());
    EXPECT_FALSE(f.seek(-100, Stream::SeekStart));  // before the start
    EXPECT_FALSE(f.seek(-100, Stream::SeekCurrent));
    // The position before this call is 5 in a six-byte file. Counting from there would give 6 and
    // from the end 7, so the 1 below proves the start was used.
    EXPECT_TRUE(f.seek(1, static_cast<Stream::SeekMode>(7)));  // unknown modes count from the start
    EXPECT_EQ(1u, f.position());
}

TEST_F(FileStreams, ReadWriteAndEndOfFile) {
    std::string p = path("rw.bin");
    FileStream f(p);  // created
    EXPECT_EQ(5, f.write("hello", 5));
    char buf[16] = {};
    // Switching from writing to reading without a seek is handled by the stream.
    EXPECT_EQ(0, f.read(buf, sizeof(buf)));
    EXPECT_TRUE(f.eof());
    ASSERT_TRUE(f.seek(1, Stream::SeekStart));
    EXPECT_FALSE(f.eof());
    EXPECT_EQ(2, f.read(buf, 2));
    EXPECT_EQ("el", std::string(buf, 2));
    // Reading "el" from offset 1 leaves the position at 3, so "L" replaces the second "l". The
    // next read continues at 4 and finds just "o". C stdio requires a positioning call between
    // reading and writing, which the stream has to make itself.
    EXPECT_EQ(1, f.write("L", 1));
    EXPECT_EQ(1, f.read(buf, 8));
    EXPECT_EQ('o', buf[0]);
    // The stream is still open while the file is read by other means, so pending bytes must be
    // pushed out first.
    f.flush();
    EXPECT_EQ("helLo", contents(p));
    f.close();
    EXPECT_EQ(Stream::StatusClosed, f.status());
    f.close();
}

TEST_F(FileStreams, FailedOpenClosesThePreviousFile) {
    std::string p = path("a.bin");
    put(p, "x");
    FileStream f(p, "rb");
    ASSERT_EQ(Stream::StatusOpen, f.status());
    // The directory does not exist, so the open fails. The old file must not stay usable behind
    // the failed status, which the refused seek confirms.
    EXPECT_FALSE(f.open(path("missing/none.bin"), "rb"));
    EXPECT_EQ(Stream::StatusFailed, f.status());
    EXPECT_TRUE(f.eof());
    EXPECT_FALSE(f.seek(0, Stream::SeekStart));
}

TEST_F(FileStreams, FileLogWritesCrLfLines) {
    std::string p = path("res.log");
    {
        Zov::FileLog log(p, "wt+");
        log.Write("first");
        EXPECT_EQ("first\r\n", contents(p));  // flushed at once
        // An empty message is still a line and writes a bare CR LF.
        log.Write("");
        log.Write("第二");
        log.Flush();
    }
    EXPECT_EQ("first\r\n\r\n第二\r\n", contents(p));
    Zov::FileLog bad(path("no/such/dir.log"), "wt+");
    bad.Write("ignored");  // a log that could not open drops lines quietly
    bad.Flush();
}

}  // namespace
