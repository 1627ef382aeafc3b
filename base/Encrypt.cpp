#include "Encrypt.h"

#include <cstring>

#include "ByteOrder.h"
#include "DesBoxes.h"

namespace {

constexpr uint32_t rotl32(uint32_t x, unsigned n) {
    n &= 31u;
    return n == 0 ? x : (x << n) | (x >> (32u - n));
}
constexpr uint32_t rotr32(uint32_t x, unsigned n) {
    n &= 31u;
    return n == 0 ? x : (x >> n) | (x << (32u - n));
}

// The P permutation of the round function: output bit i (1-based, most
// significant first) is input bit kP[i - 1].
constexpr uint8_t kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                            2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
constexpr uint32_t permuteP(uint32_t in) {
    uint32_t out = 0;
    for (int i = 0; i < 32; ++i) {
        if ((in >> (32 - kP[i])) & 1u) {
            out |= 1u << (31 - i);
        }
    }
    return out;
}

struct Table {
    uint32_t sp[8][64];
};

constexpr Table makeTable(const Zov::DesBoxes::Set& boxes) {
    Table table{};
    for (int k = 0; k < 8; ++k) {
        for (int x = 0; x < 64; ++x) {
            table.sp[k][x] = permuteP(static_cast<uint32_t>(boxes.box[k][x] & 15u) << (28 - 4 * k));
        }
    }
    return table;
}

// Both ends of a link build the same table from the program's own boxes.
constexpr Table kProgramTable = makeTable(Zov::DesBoxes::kProgram);
constexpr Table kStandardTable = makeTable(Zov::DesBoxes::kStandard);

bool sameTable(const CEncrypt::SPTable& a, const Table& b) {
    return std::memcmp(a, b.sp, sizeof b.sp) == 0;
}

// Fewer blocks than this are cheaper through the tables than through one
// bitsliced batch, whose cost does not shrink with the blocks it carries.
constexpr int kMinSliced = 48;
// Pointers gathered per call of the bitsliced kernel (its round keys are
// spread over the lanes once per call).
constexpr int kSliceChunk = 1024;

constexpr Table rotateTable(const Table& plain) {
    Table out{};
    for (int k = 0; k < 8; ++k) {
        for (int x = 0; x < 64; ++x) {
            out.sp[k][x] = rotr32(plain.sp[k][x], 1);
        }
    }
    return out;
}

constexpr Table kProgramTableRotated = rotateTable(kProgramTable);

inline uint32_t loadBE(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void storeBE(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

inline void swapBits(uint32_t& a, uint32_t& b, unsigned shift, uint32_t mask) {
    uint32_t t = ((a >> shift) ^ b) & mask;
    b ^= t;
    a ^= t << shift;
}

constexpr uint32_t kRc5P = 0xB7E15163u;
constexpr uint32_t kRc5Q = 0x9E3779B9u;

}  // namespace

struct CEncrypt::Rotated {
    uint32_t sp[8][64];
};

CEncrypt::CEncrypt() : _sp(kProgramTableRotated.sp), _sliced(Zov::DesSlice::Boxes::Program) {}

CEncrypt::CEncrypt(const SPTable& table) {
    auto own = std::make_shared<Rotated>();
    for (int k = 0; k < 8; ++k) {
        for (int x = 0; x < 64; ++x) {
            own->sp[k][x] = rotr32(table[k][x], 1);
        }
    }
    _sp = own->sp;
    _ownTable = std::move(own);
    if (sameTable(table, kProgramTable)) {
        _sliced = Zov::DesSlice::Boxes::Program;
    } else if (sameTable(table, kStandardTable)) {
        _sliced = Zov::DesSlice::Boxes::Standard;
    }
}

const CEncrypt::SPTable& CEncrypt::programTable() {
    return kProgramTable.sp;
}

void CEncrypt::buildSPTable(const uint8_t sboxes[8][64], SPTable& out) {
    Zov::DesBoxes::Set set{};
    std::memcpy(set.box, sboxes, sizeof set.box);
    std::memcpy(out, makeTable(set).sp, sizeof out);
}

void CEncrypt::setEncMethod(encMethod method) {
    _method = method;
    _encMask = 0xFFFFFFFFu;
    _decMask = 0xFFFFFFFFu;
}

void CEncrypt::set_key_des(const unsigned char key[8]) {
    Zov::DesSlice::roundKeys(key, _desRoundKeys);
    for (int round = 0; round < 16; ++round) {
        const uint64_t sub = _desRoundKeys[round];
        uint32_t group[8];
        for (int g = 0; g < 8; ++g) {
            group[g] = static_cast<uint32_t>(sub >> (42 - 6 * g)) & 63u;
        }
        // Laid out to line up with the expanded half block of desBlock.
        _desKeys[round][0] = (group[0] << 26) | (group[2] << 18) | (group[4] << 10) | (group[6] << 2);
        _desKeys[round][1] = (group[1] << 26) | (group[3] << 18) | (group[5] << 10) | (group[7] << 2);
    }
    _desKeyed = true;
}

void CEncrypt::set_key_rc5(const unsigned char* key, int length, int rounds) {
    if (rounds != 8 && rounds != 12 && rounds != 16) {
        rounds = 16;
    }
    if (length < 0 || key == nullptr) {
        length = 0;
    }
    if (length > 255) {
        length = 255;
    }
    uint32_t words[64] = {};
    int c = length == 0 ? 1 : (length + 3) / 4;
    for (int i = length - 1; i >= 0; --i) {
        words[i / 4] = (words[i / 4] << 8) + key[i];
    }
    int t = 2 * rounds + 2;
    _rc5Keys[0] = kRc5P;
    for (int i = 1; i < t; ++i) {
        _rc5Keys[i] = _rc5Keys[i - 1] + kRc5Q;
    }
    uint32_t a = 0;
    uint32_t b = 0;
    int i = 0;
    int j = 0;
    int steps = 3 * (t > c ? t : c);
    for (int s = 0; s < steps; ++s) {
        a = _rc5Keys[i] = rotl32(_rc5Keys[i] + a + b, 3);
        b = words[j] = rotl32(words[j] + a + b, a + b);
        i = (i + 1) % t;
        j = (j + 1) % c;
    }
    _rc5Rounds = rounds;
    _rc5Keyed = true;
}

// N independent blocks side by side, so their rounds overlap in the processor.
template <int N>
void CEncrypt::desBlocks(unsigned char* const* blocks, bool encipher) const {
    uint32_t l[N];
    uint32_t r[N];
    for (int i = 0; i < N; ++i) {
        l[i] = loadBE(blocks[i]);
        r[i] = loadBE(blocks[i] + 4);
        // Initial permutation; leaves both halves rotated left by one.
        swapBits(l[i], r[i], 4, 0x0F0F0F0Fu);
        swapBits(l[i], r[i], 16, 0x0000FFFFu);
        swapBits(r[i], l[i], 2, 0x33333333u);
        swapBits(r[i], l[i], 8, 0x00FF00FFu);
        r[i] = rotl32(r[i], 1);
        uint32_t t = (l[i] ^ r[i]) & 0xAAAAAAAAu;
        l[i] ^= t;
        r[i] ^= t;
        l[i] = rotl32(l[i], 1);
        // Hold the halves rotated right by one, so the six-bit groups of the
        // expansion sit at fixed places of two words.
        l[i] = rotr32(l[i], 2);
        r[i] = rotr32(r[i], 2);
    }
    const uint32_t(*sp)[64] = _sp;
    auto f = [sp](uint32_t half, const uint32_t* k) {
        uint32_t u = half ^ k[0];
        uint32_t w = rotl32(half, 4) ^ k[1];
        return sp[0][u >> 26] ^ sp[2][(u >> 18) & 63] ^ sp[4][(u >> 10) & 63] ^ sp[6][(u >> 2) & 63] ^
               sp[1][w >> 26] ^ sp[3][(w >> 18) & 63] ^ sp[5][(w >> 10) & 63] ^ sp[7][(w >> 2) & 63];
    };
    const int first = encipher ? 0 : 15;
    const int step = encipher ? 1 : -1;
#pragma GCC unroll 8
    for (int pair = 0; pair < 8; ++pair) {
        const uint32_t* k0 = _desKeys[first + step * (2 * pair)];
        const uint32_t* k1 = _desKeys[first + step * (2 * pair + 1)];
        for (int i = 0; i < N; ++i) {
            l[i] ^= f(r[i], k0);
        }
        for (int i = 0; i < N; ++i) {
            r[i] ^= f(l[i], k1);
        }
    }
    for (int i = 0; i < N; ++i) {
        // Final permutation of (R16, L16), the inverse of the steps above.
        uint32_t a = rotl32(r[i], 2);
        uint32_t b = rotl32(l[i], 2);
        a = rotr32(a, 1);
        uint32_t t = (a ^ b) & 0xAAAAAAAAu;
        a ^= t;
        b ^= t;
        b = rotr32(b, 1);
        swapBits(b, a, 8, 0x00FF00FFu);
        swapBits(b, a, 2, 0x33333333u);
        swapBits(a, b, 16, 0x0000FFFFu);
        swapBits(a, b, 4, 0x0F0F0F0Fu);
        storeBE(blocks[i], a);
        storeBE(blocks[i] + 4, b);
    }
}

// Blocks through the tables, four at a time so their rounds overlap.
void CEncrypt::desTable(unsigned char* const* blocks, int count, bool encipher) const {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        desBlocks<4>(blocks + i, encipher);
    }
    if (i + 2 <= count) {
        desBlocks<2>(blocks + i, encipher);
        i += 2;
    }
    if (i < count) {
        desBlocks<1>(blocks + i, encipher);
    }
}

void CEncrypt::desRun(unsigned char* const* blocks, int count, bool encipher) const {
    if (_sliced == Zov::DesSlice::Boxes::None || count < kMinSliced) {
        desTable(blocks, count, encipher);
        return;
    }
    uint64_t keys[16];
    for (int i = 0; i < 16; ++i) {
        keys[i] = _desRoundKeys[encipher ? i : 15 - i];
    }
    Zov::DesSlice::run(_sliced, keys, blocks, static_cast<size_t>(count));
}

int CEncrypt::walkDes(unsigned char* data, unsigned int length, bool encipher) {
    uint32_t& stored = encipher ? _encMask : _decMask;
    uint32_t mask = stored;
    unsigned char* pending[kSliceChunk];
    int count = 0;
    const unsigned int blocks = length / 8;
    for (unsigned int i = 0; i < blocks; ++i) {
        if (mask & 0x80000000u) {
            pending[count++] = data + 8 * i;
            if (count == kSliceChunk) {
                desRun(pending, count, encipher);
                count = 0;
            }
        }
        mask = rotl32(mask, 1);
    }
    desRun(pending, count, encipher);
    stored = mask;
    return static_cast<int>(length % 8);
}

void CEncrypt::rc5Block(unsigned char* block, bool encipher) const {
    uint32_t a = Zov::loadLE32(block);
    uint32_t b = Zov::loadLE32(block + 4);
    const uint32_t* s = _rc5Keys;
    if (encipher) {
        a += s[0];
        b += s[1];
        for (int i = 1; i <= _rc5Rounds; ++i) {
            a = rotl32(a ^ b, b) + s[2 * i];
            b = rotl32(b ^ a, a) + s[2 * i + 1];
        }
    } else {
        for (int i = _rc5Rounds; i >= 1; --i) {
            b = rotr32(b - s[2 * i + 1], a) ^ a;
            a = rotr32(a - s[2 * i], b) ^ b;
        }
        b -= s[1];
        a -= s[0];
    }
    Zov::storeLE32(block, a);
    Zov::storeLE32(block + 4, b);
}

template <class Op>
int CEncrypt::walk(unsigned char* data, unsigned int length, bool encipher, Op op) {
    uint32_t& stored = encipher ? _encMask : _decMask;
    uint32_t mask = stored;
    unsigned int blocks = length / 8;
    for (unsigned int i = 0; i < blocks; ++i) {
        if (mask & 0x80000000u) {
            op(data + 8 * i);
        }
        mask = rotl32(mask, 1);
    }
    stored = mask;
    return static_cast<int>(length % 8);
}

int CEncrypt::encdec(void* buffer, unsigned int length, bool encipher) {
    auto* data = static_cast<unsigned char*>(buffer);
    switch (_method) {
        case ENCDEC_NONE:
            return -1;
        case ENCDEC_DES:
            if (data == nullptr || !_desKeyed) {
                return -1;
            }
            return walkDes(data, length, encipher);
        case ENCDEC_RC5:
            if (data == nullptr || !_rc5Keyed) {
                return -1;
            }
            return walk(data, length, encipher,
                        [this, encipher](unsigned char* b) { rc5Block(b, encipher); });
    }
    return -2;
}
