/*
 * Tests the pack format from the name hash up to complete readers and writers. A name is
 * normalised and hashed by StringHash, PackNameMemo remembers the resulting keys, and FilePack
 * uses them to find an entry in the pack's fixed-size index and the member's bytes behind it.
 * Tests write with addMember or packFile, read with openText, and use u32At and putU32At to
 * inspect or damage the raw file. Several FilePack objects on one path act as separate readers and
 * writers, because each keeps its own index, memo and optional memory copy.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <set>

#include "FilePack.h"
#include "MemStream.h"
#include "PackFixture.h"
#include "PackNameMemo.h"
#include "StringHash.h"

using namespace PackTest;
using Zov::FilePack;
using Zov::ObjHead;
using Zov::PackNameMemo;
using Zov::StringHash;

namespace {

// Numbers in the pack are stored low byte first, so DF 06 03 00 reads as 0x000306DF. Going through
// unsigned char keeps bytes of 0x80 and above from being sign-extended, and at needs no alignment.
// The caller must make sure that four bytes exist there.
uint32_t u32At(const std::string& bytes, size_t at) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The counterpart of u32At: overwrites four existing bytes, low byte first, and does not grow the
// string.
void putU32At(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(v >> (8 * i));
    }
}

// A long text that deflates well, so zlib members are clearly shorter.
std::string textOf(char c, size_t n) {
    // The text repeats every seven bytes: textOf('a', 10) is "abcdefgabc". Starting at 'z' it runs
    // past the letters up to byte 0x80, so such a text is not plain ASCII.
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += static_cast<char>(c + i % 7);
    }
    return s;
}

}  // namespace

TEST(StringHash, MatchesTheMpqHashPins) {
    StringHash hash;
    EXPECT_EQ(0x55C636E2u, hash.cryptTable(0));
    struct Case {
        const char* name;
        uint32_t type;
        uint32_t want;
    };
    // The type selects one of several independent hashes of the same name, as the three different
    // values for "(listfile)" show. Types 0, 1 and 2 are the ones a pack key is built from.
    for (const Case& c : {Case{"(hash table)", 3, 0xC3AF3770}, Case{"(block table)", 3, 0xEC83B3A3},
                          Case{"(listfile)", 0, 0x5F3DE859}, Case{"(listfile)", 1, 0xFD657910},
                          Case{"(listfile)", 2, 0x4E9B98A7}}) {
        EXPECT_EQ(c.want, hash.hashString(c.name, c.type)) << c.name << " type " << c.type;
    }
}

TEST(StringHash, KeyAgreesWithHashStringOnTheKeyedName) {
    StringHash hash;
    for (const char* name : {"images/a.png", "(listfile)", "", "x\\y/z.PLIST", "\xe4\xb8\xad.png"}) {
        // makeKey takes the name as given, while hashString needs it normalised by keyName first;
        // both ways must end at the same key.
        std::string keyed = FilePack::keyName(name);
        StringHash::Key key = hash.makeKey(name);
        EXPECT_EQ(hash.hashString(keyed, 1), key.hashA) << name;
        EXPECT_EQ(hash.hashString(keyed, 2), key.hashB) << name;
        int32_t h0 = static_cast<int32_t>(hash.hashString(keyed, 0));
        // The home slot comes from the magnitude of the hash read as a signed number. 0xFFFFFFFF
        // is -1 and gives slot 1, whereas the unsigned value would give 7295. Negating in unsigned
        // arithmetic also copes with 0x80000000, whose magnitude does not fit an int32_t.
        uint32_t mag = h0 < 0 ? 0u - static_cast<uint32_t>(h0) : static_cast<uint32_t>(h0);
        EXPECT_EQ(mag % 8000, key.home) << name;
    }
}

TEST(StringHash, InsertFillsConsecutiveSlotsOnACollision) {
    StringHash hash;
    // Find two names with one home slot.
    std::map<uint32_t, std::string> seen;
    std::string first, second;
    // There are 8000 home slots, so two names must share one after at most 8001 tries, and the
    // loop ends.
    for (int i = 0; second.empty(); ++i) {
        std::string name = "images/n" + std::to_string(i) + ".png";
        uint32_t home = hash.makeKey(name).home;
        auto it = seen.find(home);
        if (it != seen.end()) {
            first = it->second;
            second = name;
        } else {
            seen[home] = name;
        }
    }
    int a = hash.createHashTable(first);
    int b = hash.createHashTable(second);
    EXPECT_EQ(int(hash.makeKey(first).home), a);
    // The second name takes the next slot, wrapping from 7999 back to 0.
    EXPECT_EQ((a + 1) % 8000, b);
    EXPECT_EQ(a, hash.getHashSaveTablePos(first));
    EXPECT_EQ(b, hash.getHashSaveTablePos(second));
    EXPECT_EQ(b, hash.getHashTablePos(second));
    EXPECT_EQ(a, hash.createHashTable(first)) << "a present key reuses its slot";
    // A search for an absent name answers -1, which is no valid slot.
    EXPECT_EQ(-1, hash.getHashSaveTablePos("absent"));
}

TEST(StringHash, FullTableRefusesAnInsert) {
    StringHash hash;
    int inserted = 0;
    // 8000 different names fill every slot, most easily reached by probing on from occupied ones.
    for (int i = 0; i < 8000; ++i) {
        if (hash.createHashTable("m" + std::to_string(i)) >= 0) {
            ++inserted;
        }
    }
    EXPECT_EQ(8000, inserted);
    EXPECT_EQ(-1, hash.createHashTable("one more"));
    // With no free slot left to stop at, the search has to end by itself after going round the
    // table.
    EXPECT_EQ(-1, hash.getHashSaveTablePos("one more"));
    // The name inserted last is still found, however far from its home slot it had to go.
    EXPECT_GE(hash.getHashSaveTablePos("m7999"), 0);
}

TEST(FilePack, CompressTypeFollowsTheExtension) {
    struct Case {
        const char* name;
        uint8_t want;
    };
    // 0 marks a member to be compressed with zlib, 9 one stored as it is. The text after the last
    // dot is compared with case, so "png" gives 9 and "PNG" gives 0. A name without a dot is
    // compared whole, which is why "png" alone also gives 9.
    for (const Case& c :
         {Case{"a.PNG", 0}, Case{"a.b.jpg", 9}, Case{"x.png", 9}, Case{"s.mp3", 9}, Case{"p.fo", 9},
          Case{"png", 9}, Case{"a.txt", 0}, Case{"a.Jpg", 0}, Case{"a.", 0}, Case{"noext", 0}}) {
        EXPECT_EQ(c.want, FilePack::getCompressType(c.name)) << c.name;
    }
}

class FilePackTest : public ::testing::Test {
  protected:
    TempDir dir;
    // Initialised from dir, so dir must stay declared before it. No file exists at this path until
    // a test writes one.
    std::string packPath = dir.str("a.fo");
};

TEST_F(FilePackTest, NewPackHasTheFixedIndexAndReadsBack) {
    std::string content = textOf('a', 5000);
    std::string stored;
    ObjHead head = makeHead("data/x.xml", content, stored);
    ASSERT_EQ(0, head.compressType);
    {
        // The writer goes out of scope before the file is read, so the checks below see what
        // really reached the disk.
        FilePack pack(packPath, true);
        ASSERT_TRUE(pack.packFile("data/x.xml", stored.data(), uint32_t(stored.size()), head));
        // Offsets count from the end of the index, not from the start of the file, so the first
        // member is at 0.
        EXPECT_EQ(0u, head.offset);
        EXPECT_NE(0u, head.hashA);
    }
    std::string bytes = readFile(packPath);
    ASSERT_EQ(1088024u + stored.size(), bytes.size());
    // The four bytes at 16 are 40 1F 00 00, which is 0x1F40 or 8000, the number of hash slots.
    const unsigned char want[24] = {0xDF, 0x06, 0x03, 0, 0,    0,    0, 0, 0, 0, 0, 0,
                                    1,    0,    0,    0, 0x40, 0x1F, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(want, bytes.data(), 24));

    StringHash hash;
    StringHash::Key key = hash.makeKey("data/x.xml");
    // The hash slots start right after the 24-byte header and take 8 bytes each, hashA first and
    // hashB four bytes later.
    EXPECT_EQ(key.hashA, u32At(bytes, 24 + key.home * 8));
    EXPECT_EQ(key.hashB, u32At(bytes, 28 + key.home * 8));
    // The entries follow the slots at 24 + 8000 x 8 = 64,024 and take 128 bytes each. An entry has
    // the number of its hash slot, so slot 2 has its entry at 64,280. Within the entry the name is
    // at 8, the stored size at 112, the clear size at 116 and the checksum at 124.
    size_t entry = 64024 + key.home * 128;
    EXPECT_EQ(std::string("data/x.xml"), std::string(bytes.data() + entry + 8));
    EXPECT_EQ(stored.size(), u32At(bytes, entry + 112));
    EXPECT_EQ(content.size(), u32At(bytes, entry + 116));
    EXPECT_EQ(head.crc, u32At(bytes, entry + 124));
    EXPECT_EQ(stored, bytes.substr(1088024));

    FilePack reader(packPath, true);
    // A new object has to load the index from the file, so nothing the writer kept in memory can
    // help it.
    EXPECT_EQ(content, openText(reader, "data/x.xml"));
    EXPECT_EQ(stored, openText(reader, "data/x.xml", true)) << "raw gives the stored bytes";
    ObjHead got = reader.getFileHeader("DATA\\X.XML");
    EXPECT_EQ(head.size, got.size);
    EXPECT_EQ(head.crc, got.crc);
    // A missing name is answered with a header of size 0 and compress type 9 rather than with an
    // error.
    EXPECT_EQ(0u, reader.getFileHeader("missing").size);
    EXPECT_EQ(9, reader.getFileHeader("missing").compressType);
}

TEST_F(FilePackTest, SlashesAndCaseNameOneMember) {
    ASSERT_TRUE(addMember(packPath, "images/a.png", "PNGDATA"));
    FilePack pack(packPath, true);
    for (const char* name : {"images/a.png", "IMAGES\\A.PNG", "images\\a.png", "Images/A.png"}) {
        EXPECT_TRUE(pack.exists(name)) << name;
        EXPECT_EQ("PNGDATA", openText(pack, name)) << name;
    }
    EXPECT_FALSE(pack.exists("images/b.png"));
    // Replacing through another spelling hits the same member.
    ASSERT_TRUE(addMember(pack, "IMAGES\\A.PNG", "NEW"));
    EXPECT_EQ("NEW", openText(pack, "images/a.png"));
    std::vector<ObjHead> all;
    pack.getAllfiles(all);
    // The other spelling must replace the entry, not add a second one.
    ASSERT_EQ(1u, all.size());
    // The entry keeps the name as the last writer spelled it; just the key is normalised.
    EXPECT_STREQ("IMAGES\\A.PNG", all[0].fileName);
}

TEST_F(FilePackTest, ReplaceInPlaceOrByAppending) {
    FilePack pack(packPath, true);
    ASSERT_TRUE(addMember(pack, "a.png", "0123456789"));
    ASSERT_TRUE(addMember(pack, "b.png", "bbbb"));
    // At this point the file is 1,088,024 + 10 + 4 = 1,088,038 bytes long.
    const uint64_t lengthBefore = fs::file_size(packPath);
    uint32_t offsetA = pack.getFileHeader("a.png").offset;

    ASSERT_TRUE(addMember(pack, "a.png", "ABCDEFGHIJ"));  // same size
    EXPECT_EQ(offsetA, pack.getFileHeader("a.png").offset);
    // Five bytes go where ten were. The member keeps its offset and the file its length, so the
    // rest of the old space stays unused.
    ASSERT_TRUE(addMember(pack, "a.png", "short"));  // smaller
    EXPECT_EQ(offsetA, pack.getFileHeader("a.png").offset);
    EXPECT_EQ(lengthBefore, fs::file_size(packPath));
    EXPECT_EQ("short", openText(pack, "a.png"));
    EXPECT_EQ("bbbb", openText(pack, "b.png"));

    std::string larger(40, 'L');
    ASSERT_TRUE(addMember(pack, "b.png", larger));
    // 40 bytes do not fit in the old four, so the member moves to the old end of the file, at
    // offset 14. Its former bytes stay behind, which is why the file grows by the full 40.
    EXPECT_EQ(lengthBefore - 1088024, pack.getFileHeader("b.png").offset);
    EXPECT_EQ(lengthBefore + larger.size(), fs::file_size(packPath));
    EXPECT_EQ(larger, openText(pack, "b.png"));
    EXPECT_EQ("short", openText(pack, "a.png"));

    // A second object shows that the changed entries were written to the file and not just kept in
    // the first object's index.
    FilePack other(packPath, true);
    EXPECT_EQ(larger, openText(other, "b.png"));
    EXPECT_EQ("short", openText(other, "a.png"));
}

TEST_F(FilePackTest, CollidingNamesAreBothFound) {
    StringHash hash;
    std::map<uint32_t, std::string> seen;
    std::vector<std::string> chain;
    for (int i = 0; chain.empty(); ++i) {
        std::string name = "ui/f" + std::to_string(i) + ".plist";
        uint32_t home = hash.makeKey(name).home;
        auto it = seen.find(home);
        if (it != seen.end()) {
            // The name found first comes first in the chain. It must also be added first, so that
            // it takes the home slot and the second name has to move on.
            chain = {it->second, name};
        } else {
            seen[home] = name;
        }
    }
    FilePack pack(packPath, true);
    ASSERT_TRUE(addMember(pack, chain[0], "first"));
    ASSERT_TRUE(addMember(pack, chain[1], "second"));
    // Finding the second name takes a probe past a slot that holds another key.
    FilePack reader(packPath, true);
    EXPECT_EQ("first", openText(reader, chain[0]));
    EXPECT_EQ("second", openText(reader, chain[1]));
    std::string bytes = readFile(packPath);
    uint32_t home = hash.makeKey(chain[0]).home;
    // The slot after home, wrapping at the end of the table, holds the second name's hash.
    EXPECT_EQ(hash.makeKey(chain[1]).hashA, u32At(bytes, 24 + ((home + 1) % 8000) * 8));
}

TEST_F(FilePackTest, RangesStayInsideTheirMember) {
    std::string content = textOf('a', 3000);
    FilePack pack(packPath, true);
    ASSERT_TRUE(addMember(pack, "x.txt", content));
    ASSERT_TRUE(addMember(pack, "y.png", "0123456789"));
    std::string stored;
    makeHead("x.txt", content, stored);
    // A partial range of a zlib member is the stored bytes.
    EXPECT_EQ(stored.substr(0, 5), openText(pack, "x.txt", false, 0, 5));
    // Any start other than 0 makes the range partial, even when it runs to the end of the member,
    // so the bytes are not inflated.
    EXPECT_EQ(stored.substr(2), openText(pack, "x.txt", false, 2));
    struct Case {
        uint32_t start, length;
        const char* want;
    };
    // A length that goes beyond the member is cut at its end: 6 + 100 gives the last four bytes,
    // and a length close to 4 GiB from 9 gives one. A start at or past the end, or a length of 0,
    // gives no stream at all.
    for (const Case& c :
         {Case{0, 4, "0123"}, Case{3, 4, "3456"}, Case{6, 4, "6789"}, Case{6, 100, "6789"},
          Case{8, FilePack::kWholeMember, "89"}, Case{9, 0xFFFFFFF0, "9"},
          Case{10, FilePack::kWholeMember, "<none>"}, Case{0xFFFFFFFF, 1, "<none>"}, Case{0, 0, "<none>"}}) {
        EXPECT_EQ(c.want, openText(pack, "y.png", false, c.start, c.length)) << c.start << "+" << c.length;
    }
}

TEST_F(FilePackTest, EmptyMemberDoesNotOpen) {
    FilePack pack(packPath, true);
    ObjHead head;
    std::strcpy(head.fileName, "empty.png");
    // A null pointer is accepted together with length 0, since there are no bytes to read.
    ASSERT_TRUE(pack.packFile("empty.png", nullptr, 0, head));
    EXPECT_TRUE(pack.exists("empty.png"));
    // The two answers differ for an empty member: it exists, but opening it gives nothing.
    EXPECT_EQ("<none>", openText(pack, "empty.png"));
}

TEST_F(FilePackTest, SizeMismatchWritesNothing) {
    FilePack pack(packPath, true);
    ObjHead head;
    // The header claims 10 bytes while 5 are passed in.
    head.size = 10;
    EXPECT_FALSE(pack.packFile("a.png", "12345", 5, head));
    head.size = 5;
    EXPECT_FALSE(pack.packFile("a.png", "12345", 0, head)) << "an entry must describe the bytes written";
    // The sizes are checked before the pack file is created, so a refused call leaves nothing on
    // disk.
    EXPECT_FALSE(fs::exists(packPath));
}

TEST_F(FilePackTest, CacheServesAfterTheFileIsGone) {
    ASSERT_TRUE(addMember(packPath, "a.xml", textOf('q', 400)));
    FilePack pack(packPath, true);
    // With no bytes given, the pack reads its own file into memory; it must do so before the file
    // is removed below.
    pack.cache(nullptr, 0);
    ASSERT_TRUE(pack.isCached());
    fs::remove(packPath);
    EXPECT_EQ(textOf('q', 400), openText(pack, "a.xml"));
    EXPECT_EQ(textOf('q', 400).size(), pack.findHeader("a.xml").orginalSize);
    pack.unCache();
    // Without the memory copy the pack depends on its file again, and that is gone.
    EXPECT_EQ("<none>", openText(pack, "a.xml"));
}

TEST_F(FilePackTest, SeesAPackRewrittenByAnotherWriter) {
    ASSERT_TRUE(addMember(packPath, "a.png", "one"));
    FilePack reader(packPath, true);
    EXPECT_EQ("one", openText(reader, "a.png"));
    // Another writer grows the member: its entry moves to the end of the file.
    ASSERT_TRUE(addMember(packPath, "a.png", "one, grown"));
    // The reader's index still has the old place and size of the member, so this read has to
    // notice that the file has changed.
    EXPECT_EQ("one, grown", openText(reader, "a.png"));
    // A wholly new file under the same name, where a name with the same home
    // slot came first and pushed a.png one slot on.
    StringHash hash;
    std::string rival;
    // Tries names until one has the home slot of a.png; about one name in 8000 does.
    for (int i = 0; rival.empty(); ++i) {
        std::string name = "r" + std::to_string(i) + ".png";
        if (hash.makeKey(name).home == hash.makeKey("a.png").home) {
            rival = name;
        }
    }
    fs::remove(packPath);
    ASSERT_TRUE(addMember(packPath, rival, "rival"));
    // The order of these two writes matters: the rival takes the home slot first, so a.png ends up
    // one slot further on than the reader remembers.
    ASSERT_TRUE(addMember(packPath, "a.png", "two"));
    EXPECT_EQ("two", openText(reader, "a.png"));
    EXPECT_EQ("rival", openText(reader, rival));
}

TEST_F(FilePackTest, TruncatedPackIsStartedAfresh) {
    ASSERT_TRUE(addMember(packPath, "a.png", "one"));
    // 70,000 - 64,024 leaves 5,976 bytes, room for 46 whole entries. A check of a single low slot
    // would pass, so the length must be compared with that of the whole index.
    fs::resize_file(packPath,
                    70000);  // longer than 64,024 + slot x 128 for low slots, shorter than the index
    FilePack pack(packPath, true);
    EXPECT_FALSE(pack.exists("a.png"));
    ASSERT_TRUE(addMember(pack, "b.png", "bytes"));
    // Offset 0 and the file length below show that a new index was written and the leftover of the
    // old one was not kept.
    EXPECT_EQ(0u, pack.getFileHeader("b.png").offset);
    EXPECT_EQ(1088024u + 5, fs::file_size(packPath));
    EXPECT_EQ("bytes", openText(pack, "b.png"));
    EXPECT_FALSE(pack.exists("a.png"));
}

TEST_F(FilePackTest, FailedWriteLeavesTheIndexAsItWas) {
    ASSERT_TRUE(addMember(packPath, "a.png", "one"));
    FilePack pack(packPath, true);
    // Loads the index into memory before the file is swapped, so there is an earlier state to fall
    // back to.
    ASSERT_TRUE(pack.exists("a.png"));
    // Every write to /dev/full fails with "no space".
    fs::remove(packPath);
    // /dev/full can be opened, so the failure comes while writing, past the point where a plain
    // open error would have been noticed.
    fs::create_symlink("/dev/full", packPath);
    EXPECT_FALSE(addMember(pack, "b.png", "two"));
    // The old member is still listed and the new one is not, so the index in memory changes only
    // when the write succeeds.
    EXPECT_TRUE(pack.exists("a.png"));
    EXPECT_FALSE(pack.exists("b.png"));
    fs::remove(packPath);
    // Covers the other failure, where opening already goes wrong and nothing is written.
    fs::create_directory(packPath);  // cannot be opened as a file at all
    EXPECT_FALSE(addMember(pack, "b.png", "two"));
    EXPECT_FALSE(pack.exists("b.png"));
}

// A valid pack with a zlib member and a stored one; each case corrupts it.
TEST_F(FilePackTest, CorruptPacksFailCleanly) {
    const std::string zname = "conf/z.xml";
    const std::string sname = "img/s.png";
    ASSERT_TRUE(addMember(packPath, zname, textOf('z', 2000)));
    ASSERT_TRUE(addMember(packPath, sname, "stored-bytes"));
    const std::string good = readFile(packPath);
    StringHash hash;
    // This works while each member sits in its home slot. Names changed here must not share one,
    // or the cases would damage the wrong entry.
    const size_t zEntry = 64024 + hash.makeKey(zname).home * 128;
    const size_t sEntry = 64024 + hash.makeKey(sname).home * 128;

    // corrupt edits a copy of the good file in place. A false headerOk means that the pack as a
    // whole is refused; otherwise the damage shows when a member is opened.
    struct Case {
        const char* what;
        std::function<void(std::string&)> corrupt;
        bool headerOk;  // exists still answers from the index
    };
    const std::vector<Case> cases = {
        {"hash-table size 0", [](std::string& b) { putU32At(b, 16, 0); }, false},
        {"hash-table size 0xFFFFFFFF", [](std::string& b) { putU32At(b, 16, 0xFFFFFFFF); }, false},
        {"hash-table size 8001", [](std::string& b) { putU32At(b, 16, 8001); }, false},
        {"bad magic", [](std::string& b) { putU32At(b, 0, 0x12345678); }, false},
        {"shorter than the index", [](std::string& b) { b.resize(1000000); }, false},
        {"only a header", [](std::string& b) { b.resize(24); }, false},
        {"empty file", [](std::string& b) { b.clear(); }, false},
        {"offset past the end",
         [&](std::string& b) {
             // 108 is the place of the offset within an entry. Offsets count from the end of the
             // index, so an offset equal to the file length is already well past the end.
             putU32At(b, zEntry + 108, 0x7FFFFFFF);
             putU32At(b, sEntry + 108, uint32_t(b.size()));
         },
         true},
        {"size past the end",
         [&](std::string& b) {
             // 112 is the stored size. Even the smaller value, the length of the whole file, is
             // more than can follow the index.
             putU32At(b, zEntry + 112, 0xFFFFFFFF);
             putU32At(b, sEntry + 112, uint32_t(b.size()));
         },
         true},
        {"offset plus size wraps 32 bits",
         [&](std::string& b) {
             // 0xFFFFFFF0 + 0x20 is 0x10 in 32 bits. A range check done in 32 bits would therefore
             // see a small, valid end, and the sum has to be made in a wider type or avoided.
             putU32At(b, zEntry + 108, 0xFFFFFFF0);
             putU32At(b, zEntry + 112, 0x20);
             putU32At(b, sEntry + 108, 0xFFFFFFF0);
             putU32At(b, sEntry + 112, 0x20);
         },
         true},
        {"4 GiB original size", [&](std::string& b) { putU32At(b, zEntry + 116, 0xFFFFFFFF); }, true},
        {"original size too small", [&](std::string& b) { putU32At(b, zEntry + 116, 10); }, true},
        {"stored member marked zlib", [&](std::string& b) { b[sEntry + 120] = 0; }, true},
        {"garbled zlib bytes",
         [&](std::string& b) {
             // Finds the member's data through its own entry. The two zlib header bytes are kept,
             // so the error turns up in the compressed data rather than at the first look.
             size_t at = 1088024 + u32At(b, zEntry + 108);
             for (size_t i = 2; i < 20; ++i) {
                 b[at + i] = static_cast<char>(0xA5);
             }
         },
         true},
        {"unterminated names",
         [&](std::string& b) {
             // Fills all 100 bytes of the name field and leaves no terminating zero. A reader that
             // trusted the field would run on into the bytes after it.
             std::memset(&b[zEntry + 8], 'n', 100);
             std::memset(&b[sEntry + 8], 'n', 100);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the good bytes again, so damage does not add up.
        std::string bytes = good;
        c.corrupt(bytes);
        writeFile(packPath, bytes);
        FilePack pack(packPath, true);
        // The pack object is new for each case, so its index comes from the damaged file.
        EXPECT_EQ(c.headerOk, pack.loadHeader(false));
        EXPECT_EQ(c.headerOk, pack.exists(zname));
        bool zOpened = pack.open(zname, false, 0, FilePack::kWholeMember);
        bool sOpened = pack.open(sname, false, 0, FilePack::kWholeMember);
        // Each case breaks at least the member it aims at.
        EXPECT_FALSE(zOpened && sOpened);
        std::vector<ObjHead> all;
        pack.getAllfiles(all);
        for (const ObjHead& h : all) {
            // Names handed out must end within their 100-byte field, also when the file has no
            // zero there.
            EXPECT_LT(std::strlen(h.fileName), 100u);
        }
        // The answer is not checked; the call just has to come back on a damaged entry.
        pack.getFileHeader(zname);
        // The same image from memory behaves alike.
        FilePack memory(packPath + ".mem", true);
        // Given bytes, cache works from them and not from the path, which names no file here.
        memory.cache(bytes.data(), uint32_t(bytes.size()));
        EXPECT_EQ(zOpened, memory.open(zname, false, 0, FilePack::kWholeMember));
        EXPECT_EQ(sOpened, memory.open(sname, false, 0, FilePack::kWholeMember));
        // A writer on a corrupt pack still leaves a readable member behind.
        ASSERT_TRUE(addMember(pack, "new.png", "fresh"));
        // Holds for the refused packs, which are started afresh, as well as for those whose index
        // is still usable.
        EXPECT_EQ("fresh", openText(pack, "new.png"));
    }
}

// The memo's word-at-a-time normalising must read names exactly as the pack
// hash does, across word boundaries and for bytes that only look like letters.
TEST(PackNameMemo, NormalisesAsThePackHashKeys) {
    // The rule spelled out one byte at a time: stop at a zero, lower A to Z, turn a backslash into
    // a slash. Other bytes are kept, and unsigned char makes the range test right for high bytes.
    auto reference = [](const std::string& name) {
        std::string out;
        for (char ch : name) {
            unsigned char c = static_cast<unsigned char>(ch);
            if (c == 0) {
                break;
            }
            out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c == '\\' ? '/' : char(c);
        }
        return out;
    };
    // Names of 7, 8 and 9 bytes end just before, at and after a word boundary. "@[`{" are the
    // neighbours of the two letter ranges, where a range test that is off by one shows. Names with
    // a zero inside need an explicit length, or the literal would stop there.
    std::vector<std::string> names = {"",
                                      "a",
                                      "A",
                                      "\\",
                                      "/",
                                      "ABCDEFG",
                                      "ABCDEFGH",
                                      "ABCDEFGHI",
                                      "Images\\UI\\Icon_0001.PNG",
                                      "images/ui/icon_0001.png",
                                      "@[`{AZaz\\/",
                                      std::string("ab\0CD", 5),
                                      std::string("\0x", 2),
                                      std::string("ABCDEFGH\0IJ", 11),
                                      std::string(300, 'Q')};
    // High-bit bytes whose low seven bits spell 'A', 'Z' or '\\' stay as they are.
    names.push_back("\xC1\xDA\xDC\xE1.PNG");
    std::string every;
    // Starts at 1 because a zero would end the name.
    for (int c = 1; c < 256; ++c) {
        every += static_cast<char>(c);
    }
    names.push_back(every);
    StringHash hash;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The buffer is the length rounded up to whole words plus one more, 3 words for 9 bytes.
        // It is filled with 0xEE so that padding which is not written shows up as something other
        // than zero.
        std::vector<uint64_t> words((name.size() + 7) / 8 + 1, 0xEEEEEEEEEEEEEEEEull);
        uint64_t code = 0;
        size_t length = PackNameMemo::normalise(name, words.data(), code);
        std::string want = reference(name);
        ASSERT_EQ(want.size(), length);
        // Takes the whole words in use, 16 bytes for a length of 9, so the seven bytes of padding
        // can be checked as well.
        std::string got(reinterpret_cast<const char*>(words.data()), (length + 7) / 8 * 8);
        EXPECT_EQ(want, got.substr(0, length));
        EXPECT_EQ(std::string(got.size() - length, '\0'), got.substr(length)) << "zero padding";
        uint64_t wantCode = 0;
        std::vector<uint64_t> again(words.size());
        // Normalising an already normal name must change nothing and give the same code as the
        // first spelling did.
        PackNameMemo::normalise(want, again.data(), wantCode);
        EXPECT_EQ(wantCode, code) << "every spelling of one key has one code";
        // The key remembered for a name is the pack hash's own.
        PackNameMemo memo;
        PackNameMemo::Entry* entry = memo.get(name, hash);
        // A name longer than the limit is not remembered and gets a null entry, so a caller has to
        // be ready for that.
        if (name.size() > PackNameMemo::kMaxNameLength) {
            EXPECT_EQ(nullptr, entry);
            continue;
        }
        ASSERT_NE(nullptr, entry);
        StringHash::Key key = hash.makeKey(name);
        EXPECT_EQ(key.home, entry->key.home);
        EXPECT_EQ(key.hashA, entry->key.hashA);
        EXPECT_EQ(key.hashB, entry->key.hashB);
        // Compares the pointers themselves: the normal form must lead to the very entry made for
        // the first spelling.
        EXPECT_EQ(entry, memo.get(want, hash)) << "one entry for every spelling";
    }
}

TEST(PackNameMemo, StaysBoundedAndRightPastItsLimit) {
    StringHash hash;
    PackNameMemo memo;
    // 100 names more than the memo may hold, so it has to make room during the loop.
    const size_t total = PackNameMemo::kMaxEntries + 100;
    for (size_t i = 0; i < total; ++i) {
        std::string name = "n/" + std::to_string(i) + ".png";
        PackNameMemo::Entry* entry = memo.get(name, hash);
        ASSERT_NE(nullptr, entry);
        ASSERT_EQ(hash.makeKey(name).hashA, entry->key.hashA) << name;
        // Checked after each insertion, so the limit may not be passed even for a moment between
        // two calls.
        ASSERT_LE(memo.size(), PackNameMemo::kMaxEntries);
    }
    // Asks again for every 97th name in another spelling. Whether the memo still holds it or has
    // to hash it anew, the key must be the same.
    for (size_t i = 0; i < total; i += 97) {
        std::string name = "N\\" + std::to_string(i) + ".PNG";
        EXPECT_EQ(hash.makeKey(name).hashB, memo.get(name, hash)->key.hashB) << name;
    }
}

// Lookups are memoised per pack; every change of the pack's index must show.
TEST_F(FilePackTest, MemoisedMissBecomesAHitAfterPackFile) {
    ASSERT_TRUE(addMember(packPath, "a.png", "A"));
    FilePack pack(packPath, true);
    // The same key is missed three ways, through exists, open and findHeader, before it is added
    // through the same object.
    EXPECT_FALSE(pack.exists("Images\\New.PNG"));
    EXPECT_EQ("<none>", openText(pack, "images/new.png"));
    EXPECT_EQ(0u, pack.findHeader("IMAGES/NEW.PNG").size);
    ASSERT_TRUE(addMember(pack, "images/new.png", "fresh"));
    EXPECT_TRUE(pack.exists("Images\\New.PNG"));
    EXPECT_EQ("fresh", openText(pack, "images/new.png"));
    // 5 is the length of "fresh", so the header comes from the new entry and not from the
    // remembered miss.
    EXPECT_EQ(5u, pack.findHeader("IMAGES/NEW.PNG").size);
    EXPECT_EQ("A", openText(pack, "a.png"));
}

TEST_F(FilePackTest, ReplacedMemberIsReadBackNew) {
    FilePack pack(packPath, true);
    ASSERT_TRUE(addMember(pack, "a.png", "first"));
    ASSERT_TRUE(addMember(pack, "b.xml", textOf('b', 300)));
    // Reads the member before it is replaced, so there is a remembered hit that could go stale.
    EXPECT_EQ("first", openText(pack, "A.PNG"));
    ASSERT_TRUE(addMember(pack, "a.png", "2nd"));  // in place
    EXPECT_EQ("2nd", openText(pack, "A.PNG"));
    ASSERT_TRUE(addMember(pack, "A.png", "the third, longer"));  // appended
    EXPECT_EQ("the third, longer", openText(pack, "a.png"));
    // "the third, longer" has 17 bytes, and a .png is stored as it is.
    EXPECT_EQ(17u, pack.findHeader("a.png").size);
    // Replacing a.png twice must leave its neighbour readable.
    EXPECT_EQ(textOf('b', 300), openText(pack, "b.xml"));
}

TEST_F(FilePackTest, MemoFollowsCacheAndUnCache) {
    ASSERT_TRUE(addMember(packPath, "file.png", "on disk"));
    const std::string otherPath = dir.str("other.fo");
    ASSERT_TRUE(addMember(otherPath, "mem.png", "in memory"));
    const std::string image = readFile(otherPath);
    FilePack pack(packPath, true);
    EXPECT_TRUE(pack.exists("file.png"));
    EXPECT_FALSE(pack.exists("mem.png"));
    // The image belongs to another pack. While it is cached, its index alone answers, so a
    // remembered hit has to become a miss and a remembered miss a hit.
    pack.cache(image.data(), uint32_t(image.size()));
    EXPECT_FALSE(pack.exists("file.png"));
    EXPECT_TRUE(pack.exists("mem.png"));
    EXPECT_EQ("in memory", openText(pack, "mem.png"));
    // Dropping the image turns both answers round again, back to those of the file.
    pack.unCache();
    EXPECT_TRUE(pack.exists("file.png"));
    EXPECT_FALSE(pack.exists("mem.png"));
    EXPECT_EQ("on disk", openText(pack, "file.png"));
}

// Another writer rebuilt the file; the read that notices reloads the index,
// and a name memoised as missing before is then found.
TEST_F(FilePackTest, MemoFollowsTheReloadOfARewrittenPack) {
    ASSERT_TRUE(addMember(packPath, "a.png", "one"));
    FilePack reader(packPath, true);
    EXPECT_EQ("one", openText(reader, "a.png"));
    // This miss is remembered before the file is rebuilt.
    EXPECT_FALSE(reader.exists("late.png"));
    StringHash hash;
    std::string rival;
    for (int i = 0; rival.empty(); ++i) {
        std::string name = "r" + std::to_string(i) + ".png";
        if (hash.makeKey(name).home == hash.makeKey("a.png").home) {
            rival = name;
        }
    }
    fs::remove(packPath);
    ASSERT_TRUE(addMember(packPath, rival, "rival"));
    ASSERT_TRUE(addMember(packPath, "a.png", "two"));
    ASSERT_TRUE(addMember(packPath, "late.png", "late"));
    // This has to come before the exists below: opening reads the file and finds it changed, and
    // the reloaded index then also shows late.png.
    EXPECT_EQ("two", openText(reader, "a.png"));
    EXPECT_TRUE(reader.exists("late.png"));
    EXPECT_EQ("late", openText(reader, "late.png"));
    EXPECT_EQ("rival", openText(reader, rival));
}

// Past many names it has not seen, a pack answers from the stored names of its
// index. Every spelling of a member, every absent name, a member whose stored
// name was cut short (the name field holds 99 bytes) and one written after
// must answer as a fresh pack with its memo alone answers them.
TEST_F(FilePackTest, ManyFreshNamesAnswerAsTheHashDoes) {
    // 129 characters, longer than the name field, so the index cannot hold the complete name.
    const std::string longName = "long/" + std::string(120, 'x') + ".png";
    {
        FilePack writer(packPath, true);
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(addMember(writer, "ui/m" + std::to_string(i) + ".png", "m" + std::to_string(i)));
        }
        ASSERT_TRUE(addMember(writer, longName, "long"));
    }
    // Builds a spelling from the bits of n: bit 0 gives "UI", bit 1 a backslash, and the rest is a
    // count of zero bytes followed by "tail". For i = 45 and n = 7 that is "UI\m45.png", one zero
    // and "tail", which must still mean ui/m45.png.
    auto spelling = [](int i, int n) {
        std::string name = "ui/m" + std::to_string(i % 50) + ".png";  // 40..49 are absent
        if (n & 1) {
            name = "UI" + name.substr(2);
        }
        if (n & 2) {
            name[2] = '\\';
        }
        return name + std::string(n >> 2, '\0') + (n >> 2 ? "tail" : "");  // a zero ends the name
    };
    FilePack pack(packPath, true);
    for (int round = 0; round < 2; ++round) {
        // Four spellings times zero to seven zero bytes give 32 forms of 50 names, 1600 different
        // strings in a round.
        for (int n = 0; n < 4 * 8; ++n) {
            for (int i = 0; i < 50; ++i) {
                const std::string name = spelling(i, n);
                // Members 0 to 39 exist from the start; 45 joins them at the end of round 0, so
                // just the second round expects it.
                ASSERT_EQ(i < 40 || (round == 1 && i == 45), pack.exists(name))
                    << "round " << round << " " << i << "/" << n;
            }
        }
        EXPECT_TRUE(pack.exists(longName));
        EXPECT_EQ("long", openText(pack, longName));
        EXPECT_EQ("m7", openText(pack, "UI\\M7.PNG"));
        // These 99 characters are what the index stores for the long member, but they are not its
        // name, so a match of stored text alone must not count as a hit.
        EXPECT_FALSE(pack.exists(longName.substr(0, 99)));
        if (round == 0) {
            // Every spelling of this name has just been answered as absent; the second round
            // checks that the same object now finds all of them.
            ASSERT_TRUE(addMember(pack, "ui/m45.png", "late"));
            ASSERT_TRUE(pack.exists("ui/m45.png"));
            ASSERT_TRUE(addMember(pack, "ui/m45.png", "m45"));
        }
    }
}

TEST_F(FilePackTest, ManyFreshAbsentNamesInACompletePack) {
    FilePack writer(packPath, true);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(addMember(writer, "a/" + std::to_string(i) + ".png", std::to_string(i)));
    }
    FilePack pack(packPath, true);
    for (int i = 0; i < 3000; ++i) {
        // The first ten of every 300 lookups ask for members 0 to 9, the rest for a name not asked
        // before: i = 305 asks for A/5.PNG, which exists, and i = 310 for A/310.PNG, which does
        // not. That makes 100 hits among 2900 different absent names.
        ASSERT_EQ(i % 300 < 10, pack.exists("A/" + std::to_string(i % 300 < 10 ? i % 300 : i) + ".PNG")) << i;
    }
    // After all those misses the content must still be read from the right member.
    EXPECT_EQ("7", openText(pack, "a\\7.png"));
}
