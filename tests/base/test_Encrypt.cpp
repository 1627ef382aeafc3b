/*
 * Checks the CEncrypt block cipher and its bitsliced DES kernels against OpenSSL, published
 * vectors and fixed output bytes. Most DES tests get a cipher for a chosen S-box table from
 * desWith, run encdec in place over random blocks, and compare the bytes or, through
 * processedBlocks, the positions that changed. A cipher object carries state between calls, one
 * rotating block mask for each direction, so the order of calls on an object matters. The random
 * data comes from fixed seeds, so a failure repeats with the same bytes.
 */
#include <gtest/gtest.h>
#include <openssl/des.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "DesSlice.h"
#include "Encrypt.h"

namespace {

// The eight S-boxes of the DES standard, row by row.
const uint8_t kStandardBoxes[8][4][16] = {{{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
                                           {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
                                           {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
                                           {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
                                          {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
                                           {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
                                           {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
                                           {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
                                          {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
                                           {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
                                           {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
                                           {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
                                          {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
                                           {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
                                           {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
                                           {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
                                          {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
                                           {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
                                           {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
                                           {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
                                          {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
                                           {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
                                           {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
                                           {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
                                          {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
                                           {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
                                           {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
                                           {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
                                          {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
                                           {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
                                           {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
                                           {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// The table is filled inside the initialiser of the static flag, so that work happens once, on the
// first call. Later calls return the same storage, which stays valid for the rest of the run.
const CEncrypt::SPTable& standardTable() {
    static CEncrypt::SPTable table;
    static bool built = [] {
        uint8_t boxes[8][64];
        for (int k = 0; k < 8; ++k) {
            for (int x = 0; x < 64; ++x) {
                // Turns the printed row and column layout into one indexed by the six input bits:
                // the outer two bits pick the row, the middle four the column. For x = 37, binary
                // 100101, the row is 3 and the column 2, so box 0 gives 8.
                boxes[k][x] = kStandardBoxes[k][((x >> 4) & 2) | (x & 1)][(x >> 1) & 15];
            }
        }
        CEncrypt::buildSPTable(boxes, table);
        return true;
    }();
    (void)built;
    return table;
}

// Choosing the method sets both masks to all ones, so the returned cipher processes every block. A
// test that wants another mask has to set it after this call.
CEncrypt desWith(const CEncrypt::SPTable& table, const unsigned char key[8]) {
    CEncrypt c(table);
    c.setEncMethod(CEncrypt::ENCDEC_DES);
    c.set_key_des(key);
    return c;
}

// count is in blocks of 8 bytes, so 3 gives 24 bytes. Equal seeds give equal bytes, and the cast
// keeps the low 8 bits of each random number.
std::vector<unsigned char> blocks(size_t count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<unsigned char> out(count * 8);
    for (auto& b : out) b = static_cast<unsigned char>(rng());
    return out;
}

// Which of `count` blocks an encdec call changed.
std::vector<int> processedBlocks(const std::vector<unsigned char>& before,
                                 const std::vector<unsigned char>& after) {
    // A block counts as processed when any of its 8 bytes differ, which relies on the cipher not
    // turning a test block into itself. Bytes after the last whole block are left out, and after
    // must be at least as long as before.
    std::vector<int> changed;
    for (size_t i = 0; i < before.size() / 8; ++i) {
        if (std::memcmp(before.data() + 8 * i, after.data() + 8 * i, 8) != 0) {
            changed.push_back(static_cast<int>(i));
        }
    }
    return changed;
}

const unsigned char kKey[8] = {'h', 'a', 'p', 'd', 'u', 'm', 'e', 'x'};

// OpenSSL's DES-ECB over the blocks of `data` a mask walk selects, starting at
// `mask` (the cipher's own rule: one mask bit per block, rotating left).
void openSslBlocks(const unsigned char key[8], unsigned char* data, size_t count, uint32_t mask,
                   bool encipher) {
    DES_cblock kb;
    std::memcpy(kb, key, 8);
    DES_key_schedule schedule;
    // The unchecked call accepts any 8 bytes. Random keys would mostly fail the parity test of the
    // checked one, and DES ignores the parity bits anyway.
    DES_set_key_unchecked(&kb, &schedule);
    for (size_t i = 0; i < count; ++i) {
        // The top bit decides the current block. With 0x80000001, block 0 is taken, the mask turns
        // to 0x00000003, and the next block taken is 31.
        if (mask & 0x80000000u) {
            auto* block = reinterpret_cast<DES_cblock*>(data + 8 * i);
            DES_ecb_encrypt(block, block, &schedule, encipher ? DES_ENCRYPT : DES_DECRYPT);
        }
        // The mask turns for skipped blocks as well, so a block's position, not the number of
        // blocks processed, decides which bit applies to it. The caller's copy does not move.
        mask = (mask << 1) | (mask >> 31);
    }
}

TEST(Encrypt, StandardTableGivesTheFipsKnownAnswer) {
    const unsigned char key[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    unsigned char block[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const unsigned char want[8] = {0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05};
    CEncrypt c = desWith(standardTable(), key);
    // encdec returns the number of trailing bytes that do not fill a block, here none.
    EXPECT_EQ(0, c.encdec(block, 8, true));
    EXPECT_EQ(0, std::memcmp(want, block, 8));
}

TEST(Encrypt, StandardTableMatchesOpenSslDesEcbOnRandomBlocks) {
    // 100 random keys, each over a buffer of 99 or 101 random blocks: 10,000 blocks.
    std::mt19937 rng(1234);
    size_t total = 0;
    for (int k = 0; k < 100; ++k) {
        unsigned char key[8];
        for (auto& b : key) b = static_cast<unsigned char>(rng());
        // Fifty buffers of 99 blocks and fifty of 101 make the 10,000 blocks counted at the end.
        const size_t count = (k % 2 == 0) ? 99 : 101;  // odd counts end on a lone block
        std::vector<unsigned char> clear(count * 8);
        for (auto& b : clear) b = static_cast<unsigned char>(rng());

        DES_cblock kb;
        std::memcpy(kb, key, 8);
        DES_key_schedule schedule;
        DES_set_key_unchecked(&kb, &schedule);
        std::vector<unsigned char> want(clear.size());
        for (size_t i = 0; i < count; ++i) {
            // The expected bytes are computed one block at a time, independently of how the cipher
            // under test groups its blocks.
            DES_ecb_encrypt(reinterpret_cast<const_DES_cblock*>(clear.data() + 8 * i),
                            reinterpret_cast<DES_cblock*>(want.data() + 8 * i), &schedule, DES_ENCRYPT);
        }
        CEncrypt c = desWith(standardTable(), key);
        // encdec overwrites its buffer, so the clear bytes are kept apart for the check after
        // deciphering.
        std::vector<unsigned char> work = clear;
        EXPECT_EQ(0, c.encdec(work.data(), static_cast<unsigned>(work.size()), true));
        ASSERT_EQ(want, work) << "key " << k;
        c.encdec(work.data(), static_cast<unsigned>(work.size()), false);
        ASSERT_EQ(clear, work) << "key " << k;
        total += count;
    }
    // Guards the loop itself: a changed key count or buffer size that lowers the coverage fails
    // here.
    EXPECT_EQ(10000u, total);
}

// Every way through the cipher (tables for short runs, bitsliced batches full
// and partial, the chunking of long buffers) against OpenSSL, with the buffer
// at odd addresses, bytes left over and masks that skip blocks.
TEST(Encrypt, EveryRunLengthMatchesOpenSsl) {
    // One run: the blocks lie between offset bytes in front and extra bytes behind. The whole
    // buffer is compared, so a write outside the blocks shows as well.
    struct Case {
        size_t blocks;
        size_t offset;   // bytes before the first block
        unsigned extra;  // trailing bytes that stay as they are
        uint32_t mask;
    };
    // Lengths come in neighbours such as 63, 64, 65 and 1023, 1024, 1025, so a slip at the edge of
    // a batch shows. The last three rows have masks with cleared bits: 0xF0F0F00F takes 16 of
    // every 32 blocks, 0x80000001 takes two, and zero takes none.
    const Case cases[] = {
        {1, 0, 0, 0xFFFFFFFFu},    {3, 1, 5, 0xFFFFFFFFu},    {47, 2, 1, 0xFFFFFFFFu},
        {48, 1, 0, 0xFFFFFFFFu},   {63, 3, 0, 0xFFFFFFFFu},   {64, 0, 7, 0xFFFFFFFFu},
        {65, 5, 1, 0xFFFFFFFFu},   {127, 1, 0, 0xFFFFFFFFu},  {128, 2, 0, 0xFFFFFFFFu},
        {129, 0, 3, 0xFFFFFFFFu},  {255, 7, 0, 0xFFFFFFFFu},  {256, 0, 0, 0xFFFFFFFFu},
        {257, 1, 2, 0xFFFFFFFFu},  {1023, 0, 0, 0xFFFFFFFFu}, {1024, 3, 0, 0xFFFFFFFFu},
        {1025, 0, 4, 0xFFFFFFFFu}, {1088, 1, 0, 0xFFFFFFFFu}, {3001, 6, 5, 0xFFFFFFFFu},
        {700, 1, 3, 0xF0F0F00Fu},  {2050, 0, 0, 0x80000001u}, {300, 2, 0, 0x00000000u},
    };
    std::mt19937 rng(99);
    for (const Case& k : cases) {
        unsigned char key[8];
        for (auto& b : key) b = static_cast<unsigned char>(rng());
        // For the row {3, 1, 5} this makes 1 + 24 + 5 = 30 bytes.
        std::vector<unsigned char> clear(k.offset + 8 * k.blocks + k.extra);
        for (auto& b : clear) b = static_cast<unsigned char>(rng());
        std::vector<unsigned char> want = clear;
        // The bytes around the blocks stay equal to clear in want, which is what the cipher has to
        // leave behind too.
        openSslBlocks(key, want.data() + k.offset, k.blocks, k.mask, true);

        CEncrypt c = desWith(standardTable(), key);
        // Both directions need the same starting mask to pick the same blocks. Enciphering moves
        // just its own mask, so the deciphering call below still starts at the first bit.
        c.setEncMask(k.mask);
        c.setDecMask(k.mask);
        std::vector<unsigned char> work = clear;
        // The extra bytes are part of the length passed in, and encdec reports them back as its
        // result.
        const unsigned length = static_cast<unsigned>(8 * k.blocks + k.extra);
        EXPECT_EQ(static_cast<int>(k.extra), c.encdec(work.data() + k.offset, length, true));
        ASSERT_EQ(want, work) << k.blocks << " blocks at offset " << k.offset;
        c.encdec(work.data() + k.offset, length, false);
        ASSERT_EQ(clear, work) << k.blocks << " blocks at offset " << k.offset;
    }
}

// Both kernels on their own, batch edges included, against OpenSSL.
TEST(Encrypt, BitslicedKernelsMatchOpenSsl) {
    std::mt19937 rng(7);
    for (size_t count : {size_t(1), size_t(127), size_t(128), size_t(129), size_t(256), size_t(513)}) {
        unsigned char key[8];
        for (auto& b : key) b = static_cast<unsigned char>(rng());
        uint64_t keys[16];
        // Both kernels work from the same 16 round keys, derived once for each key.
        Zov::DesSlice::roundKeys(key, keys);
        // One byte in front puts every block at an odd address.
        std::vector<unsigned char> clear(1 + 8 * count);
        for (auto& b : clear) b = static_cast<unsigned char>(rng());
        std::vector<unsigned char> want = clear;
        openSslBlocks(key, want.data() + 1, count, 0xFFFFFFFFu, true);
        // false runs the portable kernel and true the other one, each on its own copy of the clear
        // bytes.
        for (bool wide : {false, true}) {
            std::vector<unsigned char> work = clear;
            // Every other block first, then the rest: the kernels take any blocks, not a run.
            std::vector<unsigned char*> blocks;
            // The vector hides the helper function of the same name in this scope. For 129 blocks
            // it takes 0, 2, ... 128 first and then 1, 3, ... 127, so neighbours in a batch are
            // not neighbours in memory.
            for (size_t i = 0; i < count; i += 2) blocks.push_back(work.data() + 1 + 8 * i);
            for (size_t i = 1; i < count; i += 2) blocks.push_back(work.data() + 1 + 8 * i);
            if (wide) {
                // The kernels take no mask: each block pointed to is enciphered in place, so want
                // was made with a mask of all ones.
                Zov::DesSlice::run(Zov::DesSlice::Boxes::Standard, keys, blocks.data(), blocks.size());
            } else {
                Zov::DesSlice::runPortable(Zov::DesSlice::Boxes::Standard, keys, blocks.data(),
                                           blocks.size());
            }
            EXPECT_EQ(want, work) << count << (wide ? " wide" : " portable");
        }
    }
}

// The program's table gives the same bytes as it always has, by the tables
// (a few blocks) and by the bitsliced batches (thousands), both directions.
TEST(Encrypt, ProgramTableKeepsItsBytes) {
    // The text is 32 characters, four whole blocks; the 33rd element holds the terminating zero
    // and is not enciphered.
    unsigned char text[33] = "The link cipher keeps its bytes.";
    const unsigned char want[32] = {0x63, 0xA8, 0x8B, 0x62, 0x2C, 0x62, 0xDD, 0xCB, 0xC9, 0xBD, 0xB0,
                                    0x51, 0xDD, 0xFB, 0x7C, 0x75, 0x4F, 0x09, 0x1C, 0xCA, 0xCD, 0xC9,
                                    0x76, 0x82, 0xBB, 0xFC, 0xC8, 0x31, 0x51, 0x5A, 0xA5, 0x84};
    // Without a table argument the cipher uses the program's table, which
    // LongRunsEqualBlockByBlockForEveryTable checks.
    CEncrypt c;
    c.setEncMethod(CEncrypt::ENCDEC_DES);
    c.set_key_des(kKey);
    c.encdec(text, 32, true);
    EXPECT_EQ(0, std::memcmp(want, text, 32));

    std::mt19937 rng(2024);
    // Three bytes in front move the blocks off their natural alignment. They are not enciphered
    // but do count in the checksums.
    std::vector<unsigned char> data(3001 * 8 + 3);
    for (auto& b : data) b = static_cast<unsigned char>(rng());
    CEncrypt e;
    e.setEncMethod(CEncrypt::ENCDEC_DES);
    e.set_key_des(kKey);
    e.encdec(data.data() + 3, 3001 * 8, true);
    // The checksum stands in for 24,011 expected bytes, so it tells that something changed but not
    // where.
    EXPECT_EQ(0x9813d2c3u, crc32(0, data.data(), static_cast<uInt>(data.size())));
    // Of each run of 32 blocks this mask deciphers 0 to 3, 8 to 11, 16 to 19 and 28 to 31. The
    // rest stay enciphered, and the second checksum pins that mixture.
    e.setDecMask(0xF0F0F00Fu);
    e.encdec(data.data() + 3, 3001 * 8, false);
    EXPECT_EQ(0x7adee34du, crc32(0, data.data(), static_cast<uInt>(data.size())));
}

// Long buffers through the batches equal the same blocks one call at a time
// (always the tables): for the program's table by default or given, for the
// standard one, and for a table with no circuits of its own.
TEST(Encrypt, LongRunsEqualBlockByBlockForEveryTable) {
    CEncrypt::SPTable altered;
    // SPTable is an array type, so it cannot be assigned and is copied as raw bytes.
    std::memcpy(altered, standardTable(), sizeof altered);
    // Exchanging two entries of one box makes a table that is neither of the two known ones.
    std::swap(altered[3][10], altered[3][11]);
    const CEncrypt::SPTable* tables[] = {&CEncrypt::programTable(), &standardTable(), &altered};
    const std::vector<unsigned char> data = blocks(1500, 31);
    for (int t = 0; t < 3; ++t) {
        for (bool encipher : {true, false}) {
            // Each direction gets a new pair of objects, so both ciphers start from the same
            // state.
            CEncrypt whole = desWith(*tables[t], kKey);
            CEncrypt single = desWith(*tables[t], kKey);
            std::vector<unsigned char> a = data;
            std::vector<unsigned char> b = data;
            whole.encdec(a.data(), static_cast<unsigned>(a.size()), encipher);
            for (size_t i = 0; i < b.size(); i += 8) single.encdec(b.data() + i, 8, encipher);
            EXPECT_EQ(b, a) << "table " << t << (encipher ? " enciphering" : " deciphering");
            // The two ways would also agree if neither did anything, so every block must have
            // changed as well.
            EXPECT_EQ(1500u, processedBlocks(data, a).size());
        }
    }
    // A cipher built without a table must equal one given the program's table explicitly.
    CEncrypt byDefault;
    byDefault.setEncMethod(CEncrypt::ENCDEC_DES);
    byDefault.set_key_des(kKey);
    CEncrypt given = desWith(CEncrypt::programTable(), kKey);
    std::vector<unsigned char> a = data;
    std::vector<unsigned char> b = data;
    byDefault.encdec(a.data(), static_cast<unsigned>(a.size()), true);
    given.encdec(b.data(), static_cast<unsigned>(b.size()), true);
    EXPECT_EQ(a, b);
}

TEST(Encrypt, ProgramTableIsNotDesButRoundTrips) {
    std::vector<unsigned char> data = blocks(64, 7);
    std::vector<unsigned char> mine = data;
    std::vector<unsigned char> des = data;
    CEncrypt ours = desWith(CEncrypt::programTable(), kKey);
    CEncrypt standard = desWith(standardTable(), kKey);
    ours.encdec(mine.data(), static_cast<unsigned>(mine.size()), true);
    standard.encdec(des.data(), static_cast<unsigned>(des.size()), true);
    // Key and clear bytes are the same for both ciphers, so the difference comes from the table
    // alone.
    EXPECT_NE(des, mine);
    EXPECT_EQ(64u, processedBlocks(data, mine).size());
    ours.encdec(mine.data(), static_cast<unsigned>(mine.size()), false);
    EXPECT_EQ(data, mine);
}

TEST(Encrypt, Rc5MatchesRivestsPublishedVectors) {
    struct Vector {
        const char* key;
        uint32_t clear[2];
        uint32_t cipher[2];
    };
    // The rows form a chain: the clear text of each one after the first is the cipher text of the
    // row before.
    const Vector vectors[] = {
        {"00000000000000000000000000000000", {0x00000000, 0x00000000}, {0xEEDBA521, 0x6D8F4B15}},
        {"915F4619BE41B2516355A50110A9CE91", {0xEEDBA521, 0x6D8F4B15}, {0xAC13C0F7, 0x52892B5B}},
        {"783348E75AEB0F2FD7B169BB8DC16787", {0xAC13C0F7, 0x52892B5B}, {0xB7B3422F, 0x92FC6903}},
        {"DC49DB1375A5584F6485B413B5F12BAF", {0xB7B3422F, 0x92FC6903}, {0xB278C165, 0xCC97D184}},
        {"5269F149D41BA0152497574D7F153125", {0xB278C165, 0xCC97D184}, {0x15E444EB, 0x249831DA}},
    };
    for (const Vector& v : vectors) {
        unsigned char key[16];
        for (int i = 0; i < 16; ++i) {
            // Two hex digits make one key byte: "91" gives 0x91.
            key[i] = static_cast<unsigned char>(std::stoi(std::string(v.key + 2 * i, 2), nullptr, 16));
        }
        unsigned char block[8];
        for (int w = 0; w < 2; ++w) {
            // RC5 reads its words low byte first, so 0xEEDBA521 is laid out as 21 A5 DB EE.
            for (int b = 0; b < 4; ++b) block[4 * w + b] = static_cast<unsigned char>(v.clear[w] >> (8 * b));
        }
        CEncrypt c;
        c.setEncMethod(CEncrypt::ENCDEC_RC5);
        // The key is 16 bytes long and the cipher runs 12 rounds; the vectors hold for these
        // parameters alone.
        c.set_key_rc5(key, 16, 12);
        EXPECT_EQ(0, c.encdec(block, 8, true));
        for (int w = 0; w < 2; ++w) {
            // Each byte is widened to uint32_t before it is shifted; as an int, a byte of 0x80 or
            // more shifted by 24 would not fit.
            uint32_t got = uint32_t(block[4 * w]) | uint32_t(block[4 * w + 1]) << 8 |
                           uint32_t(block[4 * w + 2]) << 16 | uint32_t(block[4 * w + 3]) << 24;
            EXPECT_EQ(v.cipher[w], got) << v.key << " word " << w;
        }
        c.encdec(block, 8, false);
        EXPECT_EQ(v.clear[0], uint32_t(block[0]) | uint32_t(block[1]) << 8 | uint32_t(block[2]) << 16 |
                                  uint32_t(block[3]) << 24);
    }
}

TEST(Encrypt, AllOnesMaskProcessesEveryBlockAndRestoresIt) {
    for (CEncrypt::encMethod method : {CEncrypt::ENCDEC_DES, CEncrypt::ENCDEC_RC5}) {
        CEncrypt c;
        c.setEncMethod(method);
        // Both keys are set whichever method is being tested; the method decides which one encdec
        // uses.
        c.set_key_des(kKey);
        c.set_key_rc5(kKey, 8, 12);
        std::vector<unsigned char> data = blocks(3, 11);
        std::vector<unsigned char> work = data;
        EXPECT_EQ(0, c.encdec(work.data(), 24, true));
        EXPECT_EQ((std::vector<int>{0, 1, 2}), processedBlocks(data, work)) << method;
        EXPECT_EQ(0, c.encdec(work.data(), 24, false));
        EXPECT_EQ(data, work) << method;
    }
}

TEST(Encrypt, OneByteMaskSelectsTheLowBitsOfEachRunOf32) {
    CEncrypt c = desWith(CEncrypt::programTable(), kKey);
    // 0xA5 is binary 10100101 in the lowest byte. The 24 clear bits above it skip blocks 0 to 23,
    // and its set bits pick 24, 26, 29 and 31. After 32 blocks the pattern starts again, which
    // adds 56, 58, 61 and 63.
    c.setEncMask(0xA5);
    std::vector<unsigned char> data = blocks(64, 3);
    std::vector<unsigned char> work = data;
    c.encdec(work.data(), static_cast<unsigned>(work.size()), true);
    EXPECT_EQ((std::vector<int>{24, 26, 29, 31, 56, 58, 61, 63}), processedBlocks(data, work));
    EXPECT_EQ(0xA5u, c.encMask());  // 64 rotations bring it back

    CEncrypt zero = desWith(CEncrypt::programTable(), kKey);
    // A zero mask is not taken to mean "no mask": no block is processed.
    zero.setEncMask(0);
    work = data;
    zero.encdec(work.data(), static_cast<unsigned>(work.size()), true);
    EXPECT_TRUE(processedBlocks(data, work).empty());
}

TEST(Encrypt, MaskRotatesAcrossCallsAndDirectionsKeepTheirOwn) {
    std::vector<unsigned char> data = blocks(40, 5);
    for (uint32_t mask : {0xA5u, 0x80000001u, 0x12345678u}) {
        CEncrypt once = desWith(CEncrypt::programTable(), kKey);
        CEncrypt split = desWith(CEncrypt::programTable(), kKey);
        once.setEncMask(mask);
        split.setEncMask(mask);
        split.setDecMask(0);  // deciphering must not move the enciphering mask
        std::vector<unsigned char> a = data;
        std::vector<unsigned char> b = data;
        once.encdec(a.data(), 8 * 8, true);
        // The same eight blocks go through in two calls, three and then five, with a deciphering
        // call between them.
        split.encdec(b.data(), 3 * 8, true);
        std::vector<unsigned char> scratch = blocks(4, 9);
        split.encdec(scratch.data(), 32, false);
        // This call must carry on at the mask bit for block 3. With 0x12345678 the mask now stands
        // at 0x91A2B3C0, so its first block is processed; starting over from the first bit would
        // skip it.
        split.encdec(b.data() + 3 * 8, 5 * 8, true);
        EXPECT_EQ(a, b) << std::hex << mask;
        // 0xA5 picks none of the first eight blocks, so for that mask the data tells nothing and
        // this comparison does the work: both must stand at 0xA500.
        EXPECT_EQ(once.encMask(), split.encMask());
    }
}

TEST(Encrypt, LengthsMethodsAndMissingKeys) {
    struct Case {
        unsigned length;
        int want;
        size_t processed;
    };
    // 20 bytes are two whole blocks with 4 bytes left over; 7 bytes hold no block and all come
    // back as left over.
    for (const Case& k : {Case{0, 0, 0}, Case{7, 7, 0}, Case{8, 0, 1}, Case{20, 4, 2}}) {
        CEncrypt c = desWith(CEncrypt::programTable(), kKey);
        // The length doubles as the seed. The buffer is 24 bytes in every case, so bytes beyond
        // the length passed in can be checked too.
        std::vector<unsigned char> data = blocks(3, k.length);
        std::vector<unsigned char> work = data;
        EXPECT_EQ(k.want, c.encdec(work.data(), k.length, true)) << k.length;
        EXPECT_EQ(k.processed, processedBlocks(data, work).size()) << k.length;
        EXPECT_EQ(0, std::memcmp(data.data() + 8 * k.processed, work.data() + 8 * k.processed,
                                 data.size() - 8 * k.processed));
    }
    std::vector<unsigned char> data = blocks(2, 1);
    std::vector<unsigned char> work = data;
    // A key without a method is refused with -1.
    CEncrypt none;
    none.set_key_des(kKey);
    EXPECT_EQ(-1, none.encdec(work.data(), 16, true));
    CEncrypt unknown;
    unknown.set_key_des(kKey);
    // 7 is not a known method, which gets its own result, -2, apart from the -1 for a missing
    // method, key or buffer.
    unknown.setEncMethod(static_cast<CEncrypt::encMethod>(7));
    EXPECT_EQ(-2, unknown.encdec(work.data(), 16, true));
    CEncrypt unkeyedDes;
    unkeyedDes.setEncMethod(CEncrypt::ENCDEC_DES);
    EXPECT_EQ(-1, unkeyedDes.encdec(work.data(), 16, true));
    CEncrypt unkeyedRc5;
    unkeyedRc5.setEncMethod(CEncrypt::ENCDEC_RC5);
    EXPECT_EQ(-1, unkeyedRc5.encdec(work.data(), 16, true));
    CEncrypt keyed = desWith(CEncrypt::programTable(), kKey);
    EXPECT_EQ(-1, keyed.encdec(nullptr, 16, true));
    // Every refused call with a buffer was given work, so this shows that they all returned
    // without touching it.
    EXPECT_EQ(data, work);
}

TEST(Encrypt, NewObjectIsAllZeroAndMethodResetsMasks) {
    CEncrypt c;
    EXPECT_EQ(CEncrypt::ENCDEC_NONE, c.getEncMethod());
    EXPECT_EQ(0u, c.encMask());
    EXPECT_EQ(0u, c.decMask());
    c.setEncMask(5);
    c.setDecMask(6);
    // Masks set before the method are lost: 5 and 6 both become all ones. Set the method first and
    // the masks after it.
    c.setEncMethod(CEncrypt::ENCDEC_DES);
    EXPECT_EQ(0xFFFFFFFFu, c.encMask());
    EXPECT_EQ(0xFFFFFFFFu, c.decMask());
}

}  // namespace
