// The bounded record reader and writer: exact reads, one byte short, counts past
// the length, and text fields that never read past their size.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RecordReader.h"

namespace {

using Zov::RecordReader;
using Zov::RecordWriter;

// A record laid out as the log-in road lays its commands: a 10-byte header, a
// 32-bit word, a 16-bit word, a 33-byte name, a 64-bit word.
constexpr size_t kRecord = 10 + 4 + 2 + 33 + 8;

std::vector<uint8_t> sampleRecord() {
    RecordWriter w(kRecord);
    w.u8(0, 104)
        .u8(1, 4)
        .u32(10, 0xA1B2C3D4u)
        .u16(14, 0xBEEF)
        .text(16, 33, "msg.ReqItemInfo")
        .u64(49, 0x0102030405060708ull);
    EXPECT_TRUE(w.ok());
    return w.take();
}

struct Fields {
    uint8_t cmd = 0;
    uint8_t para = 0;
    uint32_t word = 0;
    uint16_t half = 0;
    std::string name;
    uint64_t wide = 0;
    bool ok = false;
};

Fields readSample(const std::vector<uint8_t>& bytes, size_t length) {
    RecordReader r(bytes.data(), length);
    Fields f;
    f.cmd = r.u8();
    f.para = r.u8();
    r.skip(8);
    f.word = r.u32();
    f.half = r.u16();
    f.name = r.text(33);
    f.wide = r.u64();
    f.ok = r.ok();
    return f;
}

TEST(RecordReader, ReadsEveryFieldOfAnExactRecordAndFailsWhenOneByteIsShort) {
    const std::vector<uint8_t> bytes = sampleRecord();
    struct Case {
        size_t length;
        bool ok;
        uint32_t word;
        std::string name;
        uint64_t wide;
    };
    const Case cases[] = {
        {kRecord, true, 0xA1B2C3D4u, "msg.ReqItemInfo", 0x0102030405060708ull},
        // One byte short of the last word: that word reads as zero, the rest stands.
        {kRecord - 1, false, 0xA1B2C3D4u, "msg.ReqItemInfo", 0},
        // Inside the name field: the field and everything after it read as nothing.
        {30, false, 0xA1B2C3D4u, "", 0},
        // One byte short of the first word after the header.
        {13, false, 0, "", 0},
        {0, false, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const Fields f = readSample(bytes, c.length);
        EXPECT_EQ(f.ok, c.ok);
        EXPECT_EQ(f.word, c.word);
        EXPECT_EQ(f.name, c.name);
        EXPECT_EQ(f.wide, c.wide);
    }
}

TEST(RecordReader, ReadsAfterAFailureGiveZerosEvenWhereBytesAreLeft) {
    const std::vector<uint8_t> bytes = sampleRecord();
    RecordReader r(bytes.data(), bytes.size());
    r.skip(kRecord + 1);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.u8(), 0u);
    EXPECT_EQ(r.u32(), 0u);
    EXPECT_EQ(r.text(4), "");
    EXPECT_EQ(r.count(5, 1), 0u);
    EXPECT_FALSE(r.ok());
}

TEST(RecordReader, TextStopsAtTheFirstNulAndNeverReadsPastItsField) {
    struct Case {
        std::string field;  // the raw field bytes
        size_t room;        // of the caller's buffer
        std::string text;   // as a string
        std::string kept;   // into the buffer
    };
    const Case cases[] = {
        {std::string("abc\0xyz", 7), 16, "abc", "abc"},
        {"abcdefg", 16, "abcdefg", "abcdefg"},  // no NUL: the whole field, not a byte more
        {"abcdefg", 4, "abcdefg", "abc"},       // the buffer keeps room - 1
        {std::string("\0bc", 3), 16, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The byte after the field is text too, so an overread would show.
        std::vector<uint8_t> bytes(c.field.begin(), c.field.end());
        bytes.push_back('Z');
        RecordReader a(bytes.data(), bytes.size());
        EXPECT_EQ(a.text(c.field.size()), c.text);
        EXPECT_EQ(a.offset(), c.field.size());
        EXPECT_EQ(a.u8(), 'Z');
        RecordReader b(bytes.data(), bytes.size());
        char out[16];
        EXPECT_EQ(b.text(c.field.size(), out, c.room), c.kept.size());
        EXPECT_EQ(std::string(out), c.kept);
        EXPECT_TRUE(b.ok());
    }
    EXPECT_TRUE(RecordReader::terminated("ab\0", 3));
    EXPECT_FALSE(RecordReader::terminated("abc", 3));
}

TEST(RecordReader, CountsAreClampedToTheWholeEntriesThatFit) {
    // A 4-byte count followed by entries of 6 bytes.
    struct Case {
        size_t length;
        uint32_t declared;
        uint32_t clamped;
    };
    const Case cases[] = {
        {4 + 3 * 6, 3, 3},            // exact
        {4 + 3 * 6 - 1, 3, 2},        // the last entry one byte short is dropped whole
        {4 + 3 * 6, 0xFFFFFFFFu, 3},  // a count far past the length
        {4 + 3 * 6 + 5, 1, 1},        // fewer declared than arrived
        {4, 7, 0},
    };
    std::vector<uint8_t> bytes(4 + 3 * 6 + 5, 0x55);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        RecordReader r(bytes.data(), c.length);
        r.skip(4);
        const uint32_t n = r.count(c.declared, 6);
        EXPECT_EQ(n, c.clamped);
        for (uint32_t i = 0; i < n; ++i) {
            r.skip(6);
        }
        EXPECT_TRUE(r.ok());
    }
    RecordReader none(bytes.data(), bytes.size());
    EXPECT_EQ(none.count(3, 0), 0u);
}

TEST(RecordReader, SeekMovesOnlyForwardAndANullRecordIsEmpty) {
    const std::vector<uint8_t> bytes = sampleRecord();
    RecordReader r(bytes.data(), bytes.size());
    r.seek(14);
    EXPECT_EQ(r.u16(), 0xBEEF);
    r.seek(10);
    EXPECT_FALSE(r.ok());

    RecordReader empty(nullptr, 100);
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(empty.u8(), 0u);
    EXPECT_FALSE(empty.ok());
}

TEST(RecordWriter, CutsTextToLeaveANulAndDropsWritesThatDoNotFit) {
    RecordWriter w(12);
    w.text(0, 4, "abcdef").u32(4, 0x11223344u).u16(8, 0x5566);
    EXPECT_TRUE(w.ok());
    const std::vector<uint8_t> want = {'a', 'b', 'c', 0, 0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0, 0};
    EXPECT_EQ(w.data(), want);

    w.u32(10, 0xFFFFFFFFu);  // two bytes past the end
    EXPECT_FALSE(w.ok());
    EXPECT_EQ(w.data(), want);
    RecordWriter far(4);
    far.u64(0, 1).text(size_t(-1), 2, "x");
    EXPECT_FALSE(far.ok());
    EXPECT_EQ(far.data(), std::vector<uint8_t>(4, 0));
}

}  // namespace
