#pragma once
// The bitsliced rounds as a template over the lane vector, included by each
// translation unit that builds one width (the wide one with its own
// instruction set). Everything here has internal linkage, so code built for
// one instruction set can never stand in for another's; it uses no library
// templates for the same reason.
#include <cstddef>
#include <cstdint>

#include "DesSlice.h"

namespace Zov {
namespace DesSlice {
namespace {

#include "DesCircuits.inc"

// Bit numbers as the DES standard gives them: 1 is the most significant.
constexpr uint8_t kIP[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                             62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                             57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                             61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr uint8_t kE[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                            12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                            22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
constexpr uint8_t kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                            2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

struct Places {
    uint8_t fp[64];    // output bit i + 1 of the block is bit fp[i] + 1 of (R16, L16)
    uint8_t pinv[32];  // S-box output bit s + 1 lands on bit pinv[s] + 1 of the half
};
constexpr Places makePlaces() {
    Places p{};
    for (int i = 0; i < 64; ++i) {
        p.fp[kIP[i] - 1] = static_cast<uint8_t>(i);
    }
    for (int i = 0; i < 32; ++i) {
        p.pinv[kP[i] - 1] = static_cast<uint8_t>(i);
    }
    return p;
}
constexpr Places kPlaces = makePlaces();

inline uint64_t loadBE64(const unsigned char* p) {
    uint64_t v;
    __builtin_memcpy(&v, p, 8);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    v = __builtin_bswap64(v);
#endif
    return v;
}
inline void storeBE64(unsigned char* p, uint64_t v) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    v = __builtin_bswap64(v);
#endif
    __builtin_memcpy(p, &v, 8);
}

// Transposes 64 rows of 64 bits in every lane: afterwards bit 63 - c of row r
// is what bit 63 - r of row c was. Its own inverse.
template <class V>
inline void transpose(V* a) {
    uint64_t m = 0x00000000FFFFFFFFull;
    for (int j = 32; j != 0; j >>= 1, m ^= m << j) {
        for (int k = 0; k < 64; k = (k + j + 1) & ~j) {
            const V t = (a[k] ^ (a[k + j] >> j)) & m;
            a[k] ^= t;
            a[k + j] ^= t << j;
        }
    }
}

// One round: l ^= P(S(E(r) ^ k)), every S-box circuit fed straight from the
// planes E picks, its outputs added where P puts them.
template <class V, class C>
inline void desRound(const V* r, const V* k, V* l) {
    constexpr const uint8_t* e = kE;
    constexpr const uint8_t* q = kPlaces.pinv;
#define ZOV_DES_BOX(n)                                                                            \
    C::template box##n<V>(r[e[6 * n] - 1] ^ k[6 * n], r[e[6 * n + 1] - 1] ^ k[6 * n + 1],         \
                          r[e[6 * n + 2] - 1] ^ k[6 * n + 2], r[e[6 * n + 3] - 1] ^ k[6 * n + 3], \
                          r[e[6 * n + 4] - 1] ^ k[6 * n + 4], r[e[6 * n + 5] - 1] ^ k[6 * n + 5], \
                          l[q[4 * n]], l[q[4 * n + 1]], l[q[4 * n + 2]], l[q[4 * n + 3]])
    ZOV_DES_BOX(0);
    ZOV_DES_BOX(1);
    ZOV_DES_BOX(2);
    ZOV_DES_BOX(3);
    ZOV_DES_BOX(4);
    ZOV_DES_BOX(5);
    ZOV_DES_BOX(6);
    ZOV_DES_BOX(7);
#undef ZOV_DES_BOX
}

// Up to 64 * lanes blocks; lanes past `count` carry zeros and are not stored.
template <class V, class C>
void batch(const V* keys, unsigned char* const* blocks, size_t count) {
    constexpr int kWords = sizeof(V) / 8;
    V s[64];
    for (int row = 0; row < 64; ++row) {
        V v = {};
        for (int w = 0; w < kWords; ++w) {
            const size_t i = size_t(64) * w + row;
            v[w] = i < count ? loadBE64(blocks[i]) : 0;
        }
        s[row] = v;
    }
    transpose(s);  // s[c]: bit c + 1 of every block
    V l[32];
    V r[32];
    for (int i = 0; i < 32; ++i) {
        l[i] = s[kIP[i] - 1];
        r[i] = s[kIP[32 + i] - 1];
    }
    for (int pair = 0; pair < 8; ++pair) {
        desRound<V, C>(r, keys + 96 * pair, l);
        desRound<V, C>(l, keys + 96 * pair + 48, r);
    }
    for (int i = 0; i < 64; ++i) {
        const int from = kPlaces.fp[i];
        s[i] = from < 32 ? r[from] : l[from - 32];
    }
    transpose(s);
    for (int row = 0; row < 64; ++row) {
        for (int w = 0; w < kWords; ++w) {
            const size_t i = size_t(64) * w + row;
            if (i < count) {
                storeBE64(blocks[i], s[row][w]);
            }
        }
    }
}

template <class V, class C>
void runWith(const uint64_t roundKeys[16], unsigned char* const* blocks, size_t count) {
    constexpr size_t kBatch = 64 * (sizeof(V) / 8);
    V keys[16 * 48];
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 48; ++j) {
            const uint64_t bit = (roundKeys[i] >> (47 - j)) & 1u;
            V v = {};
            keys[48 * i + j] = v - bit;  // all ones where the key bit is set
        }
    }
    for (size_t done = 0; done < count; done += kBatch) {
        const size_t left = count - done;
        batch<V, C>(keys, blocks + done, left < kBatch ? left : kBatch);
    }
}

template <class V>
void runBoxes(Boxes boxes, const uint64_t roundKeys[16], unsigned char* const* blocks, size_t count) {
    if (boxes == Boxes::Program) {
        runWith<V, ProgramCircuits>(roundKeys, blocks, count);
    } else if (boxes == Boxes::Standard) {
        runWith<V, StandardCircuits>(roundKeys, blocks, count);
    }
}

}  // namespace
}  // namespace DesSlice
}  // namespace Zov
