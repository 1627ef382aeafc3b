/*
 * Checks FileVersionInfoList against version-list files whose bytes are built by hand: a 4-byte
 * little-endian count followed by 144-byte records. The helpers assemble such an image in memory
 * and write it into a temporary directory, where the list loads it; the save test runs the other
 * way and compares the bytes on disk. Other cases feed in short files, false counts and duplicate
 * names, then edit the list in memory. ASSERT checks guard the indexing and dereferencing that
 * follow them, since a failed one leaves the test at once.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FileVersionInfoList.h"
#include "support/TempDir.h"

using Zov::FileVersion;
using Zov::FileVersionInfoList;

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened comes back as an empty vector, so a missing file and an empty one
// look the same here.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
    // Truncation replaces any earlier content, and the stream's destructor flushes and closes the
    // file before the caller goes on to load it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void putU32(Bytes& b, uint32_t v) {
    // Shifting emits the lowest byte first whatever the host's byte order: 0xDEADBEEF becomes EF
    // BE AD DE.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// One record as the server writes it, laid out by hand so the test does not
// lean on the class's own encoder.
void putRecord(Bytes& b, const std::string& name, uint32_t size, uint32_t crc, uint32_t unpacked,
               uint8_t flag, uint8_t type) {
    Bytes field(128, 0);
    // The field starts as zeros, so a shorter name is zero-padded. A name of 128 bytes or more
    // fills it and leaves no terminator.
    std::memcpy(field.data(), name.data(), std::min<size_t>(name.size(), 128));
    b.insert(b.end(), field.begin(), field.end());
    putU32(b, size);
    putU32(b, crc);
    putU32(b, unpacked);
    b.push_back(flag);
    b.push_back(type);
    b.push_back(0xAA);  // reserved bytes a writer left dirty
    b.push_back(0xBB);
}

// Sets only the fields used for lookup and ordering; a test that cares about sizes or compression
// fills those in itself.
FileVersion record(const std::string& name, uint8_t flag = 0, uint32_t crc = 0) {
    FileVersion r;
    r.setName(name);
    r.updateFlag = flag;
    r.crc = crc;
    return r;
}

TEST(FileVersionInfoList, LoadsTheServerLayout) {
    TempDir dir;
    Bytes file;
    putU32(file, 2);
    putRecord(file, "images/a.png", 100, 0xDEADBEEF, 120, 7, 9);
    putRecord(file, "datas/x.bin", 30, 0x01020304, 400, 1, 0);
    writeFile((dir.path() + "flist.dat"), file);

    FileVersionInfoList list(dir.path() + "flist.dat");
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(2u, list.count());
    const FileVersion& a = list.records()[0];
    EXPECT_EQ("images/a.png", a.name());
    EXPECT_EQ(100u, a.size);
    EXPECT_EQ(0xDEADBEEFu, a.crc);
    EXPECT_EQ(120u, a.unpackedSize);
    EXPECT_EQ(7u, a.updateFlag);
    EXPECT_EQ(9u, a.compressType);
    EXPECT_EQ("datas/x.bin", list.records()[1].name());
    EXPECT_EQ(0u, list.records()[1].compressType);
}

// The old file is 4 + 3 * 144 = 436 bytes and the new content 4 + 144 = 148, so the last 288 bytes
// must survive the save unchanged.
TEST(FileVersionInfoList, SaveWritesCountAndRecordsAndLeavesTheTail) {
    TempDir dir;
    const std::string path = (dir.path() + "flist.dat");
    Bytes old;
    putU32(old, 3);
    for (int i = 0; i < 3; ++i) putRecord(old, "old" + std::to_string(i), 1, 2, 3, 4, 5);
    writeFile(path, old);
    {
        FileVersionInfoList list(path);
        FileVersion r = record("images/a.png", 7, 0xCAFEBABE);
        r.size = 100;
        r.unpackedSize = 120;
        r.compressType = 9;
        r.reserved[0] = 0x55;  // never written
        list.AddFileVersionRecord(r);
        ASSERT_TRUE(list.Save());
    }
    Bytes want;
    putU32(want, 1);
    putRecord(want, "images/a.png", 100, 0xCAFEBABE, 120, 7, 9);
    // Offsets 142 and 143 within the record are the reserved bytes, after 128 of name, 12 of
    // integers and 2 single bytes. putRecord left them dirty, but Save is expected to write zeros
    // even though r.reserved[0] was set.
    want[4 + 142] = 0;
    want[4 + 143] = 0;
    const Bytes got = readFile(path);
    // The size must match first, because both std::equal calls below read from got without
    // checking its length.
    ASSERT_EQ(old.size(), got.size()) << "the file is not truncated";
    EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin()));
    EXPECT_TRUE(std::equal(old.begin() + want.size(), old.end(), got.begin() + want.size()));

    FileVersionInfoList again(path);
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(1u, again.count()) << "readers go by the count, not the tail";
    EXPECT_EQ(0xCAFEBABEu, again.records()[0].crc);
}

TEST(FileVersionInfoList, EmptyAndMissingFiles) {
    TempDir dir;
    {
        // A missing file is created and reads as an empty list.
        FileVersionInfoList list(dir.path() + "new.dat");
        EXPECT_TRUE(list.Load());
        EXPECT_TRUE(list.IsEmpty());
        ASSERT_TRUE(list.Save());
    }
    EXPECT_EQ(Bytes(4, 0), readFile(dir.path() + "new.dat")) << "an empty list is 4 zero bytes";

    FileVersionInfoList list(dir.path() + "new.dat");
    EXPECT_TRUE(list.Load());
    EXPECT_TRUE(list.IsEmpty());

    // A list whose directory cannot exist fails to load and stays empty.
    FileVersionInfoList nowhere(dir.path() + "no/such/dir/flist.dat");
    EXPECT_FALSE(nowhere.Load());
    EXPECT_FALSE(nowhere.Save());
    EXPECT_TRUE(nowhere.IsEmpty());
}

// The result is bounded by both the count and the data present. A count of 0xFFFFFFFF over one
// record must yield one record, so the count cannot be trusted as an allocation size: at 144 bytes
// each it would ask for about 618 GB.
TEST(FileVersionInfoList, ShortAndLyingFilesLoadWhatIsPresent) {
    struct Case {
        const char* what;
        uint32_t count;
        size_t wholeRecords;
        size_t extraBytes;  // a partial record after the whole ones
        size_t want;
    };
    const Case cases[] = {
        {"count larger than the records", 5, 2, 0, 2},
        {"count of 4 billion over one record", 0xFFFFFFFFu, 1, 0, 1},
        {"a partial record is kept, zero-filled", 3, 1, 12, 2},
        {"count smaller than the records", 1, 3, 0, 1},
        {"a count alone", 7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Bytes file;
        putU32(file, c.count);
        for (size_t i = 0; i < c.wholeRecords; ++i) putRecord(file, "f" + std::to_string(i), 1, 2, 3, 4, 5);
        Bytes partial;
        putRecord(partial, "partial/name.png", 9, 9, 9, 9, 9);
        // Appends just the first extraBytes of a full record. Twelve bytes cover exactly
        // "partial/name", cutting off ".png" and every numeric field, which is why size is later
        // expected to be 0.
        file.insert(file.end(), partial.begin(), partial.begin() + static_cast<long>(c.extraBytes));
        writeFile((dir.path() + "l.dat"), file);

        FileVersionInfoList list(dir.path() + "l.dat");
        EXPECT_TRUE(list.Load()) << c.what;
        ASSERT_EQ(c.want, list.count()) << c.what;
        if (c.extraBytes != 0) {
            const FileVersion& last = list.records().back();
            EXPECT_EQ("partial/name", last.name()) << c.what;  // the 12 bytes read
            EXPECT_EQ(0u, last.size) << c.what;
        }
    }

    // A truncated count reads as zero-padded.
    TempDir dir;
    // Padded to four bytes this is a count of 1, but no record data follows, so the list stays
    // empty.
    writeFile((dir.path() + "c.dat"), Bytes{1, 0});
    FileVersionInfoList list(dir.path() + "c.dat");
    EXPECT_TRUE(list.Load());
    EXPECT_TRUE(list.IsEmpty());
}

TEST(FileVersionInfoList, UnterminatedNamesAreBoundedAndFlagged) {
    TempDir dir;
    Bytes file;
    putU32(file, 1);
    putRecord(file, std::string(128, 'n'), 1, 2, 3, 4, 5);
    writeFile((dir.path() + "l.dat"), file);
    FileVersionInfoList list(dir.path() + "l.dat");
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(1u, list.count());
    // With no zero byte among the 128, hasName reports false, while name() still stops at the
    // field's end.
    EXPECT_FALSE(list.records()[0].hasName());
    EXPECT_EQ(128u, list.records()[0].name().size());
    EXPECT_TRUE(record("ok").hasName());
}

// Load appends without clearing or merging equal names, so two loads of two records give a, b, a,
// b. A caller wanting a fresh list has to call Clear first.
TEST(FileVersionInfoList, LoadTwiceKeepsBothCopies) {
    TempDir dir;
    Bytes file;
    putU32(file, 2);
    putRecord(file, "a", 1, 1, 1, 0, 9);
    putRecord(file, "b", 1, 1, 1, 0, 9);
    writeFile((dir.path() + "l.dat"), file);
    FileVersionInfoList list(dir.path() + "l.dat");
    ASSERT_TRUE(list.Load());
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(4u, list.count());
    EXPECT_EQ("a", list.records()[2].name());
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(FileVersionInfoList, LookupAddRemoveAndSort) {
    TempDir dir;
    FileVersionInfoList list(dir.path() + "l.dat");
    list.AddFileVersionRecord(record("a.png", 255, 1));
    list.AddFileVersionRecord(record("A.png", 0, 2));
    list.AddFileVersionRecord(record("b.png", 7, 3));
    ASSERT_EQ(3u, list.count()) << "names compare case-sensitively";

    // Replaces the crc 1 stored above with 10, leaving the count alone.
    list.AddFileVersionRecord(record("a.png", 255, 10));
    ASSERT_EQ(3u, list.count()) << "the same name is overwritten in place";
    ASSERT_NE(nullptr, list.GetFileVersionRecord("a.png"));
    EXPECT_EQ(10u, list.GetFileVersionRecord("a.png")->crc);
    EXPECT_EQ(2u, list.GetFileVersionRecord("A.png")->crc);
    // Lookup needs the whole name: neither a prefix nor a name with a trailing newline matches.
    EXPECT_EQ(nullptr, list.GetFileVersionRecord("a.pn"));
    EXPECT_EQ(nullptr, list.GetFileVersionRecord("a.png\n"));

    list.Sort();
    // The order follows the update flags 0, 7, 255 rather than the names, which would put a.png
    // before b.png. A flag read as signed would turn 255 into -1 and move a.png to the front.
    EXPECT_EQ("A.png", list.records()[0].name());
    EXPECT_EQ("b.png", list.records()[1].name());
    EXPECT_EQ("a.png", list.records()[2].name());

    list.RemoveFileVersionRecord("b.png");
    // Removing an absent name changes nothing, and the remaining records keep their order.
    list.RemoveFileVersionRecord("missing");
    ASSERT_EQ(2u, list.count());
    EXPECT_EQ("A.png", list.records()[0].name());
    EXPECT_EQ("a.png", list.records()[1].name());
}

// The duplicates come from a file because AddFileVersionRecord would overwrite the first "dup"
// with the second. Their crcs, 100 and 200, show which copy was found or removed.
TEST(FileVersionInfoList, RemoveTakesTheEarliestDuplicate) {
    TempDir dir;
    Bytes file;
    putU32(file, 3);
    putRecord(file, "dup", 1, 100, 1, 0, 9);
    putRecord(file, "mid", 1, 1, 1, 0, 9);
    putRecord(file, "dup", 1, 200, 1, 0, 9);
    writeFile((dir.path() + "l.dat"), file);
    FileVersionInfoList list(dir.path() + "l.dat");
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(100u, list.GetFileVersionRecord("dup")->crc) << "the earliest match wins";
    list.RemoveFileVersionRecord("dup");
    ASSERT_EQ(2u, list.count());
    EXPECT_EQ("mid", list.records()[0].name());
    EXPECT_EQ(200u, list.GetFileVersionRecord("dup")->crc);
}

}  // namespace
