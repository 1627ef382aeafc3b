#include "DesSlice.h"

#include "DesSliceKernel.h"

namespace Zov {
namespace DesSlice {

#ifdef ZOV_DES_WIDE
// Built with its own instruction set in DesSliceWide.cpp.
void runWide(Boxes boxes, const uint64_t roundKeys[16], unsigned char* const* blocks, size_t count);
#endif

namespace {
// Two 64-bit lanes: SSE2 on x86-64, NEON on ARM, plain words elsewhere.
typedef uint64_t Lanes2 __attribute__((vector_size(16)));

bool wideAvailable() {
#ifdef ZOV_DES_WIDE
    // Initialised here too, in case a cipher runs before the runtime's own
    // constructors have.
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available;
#else
    return false;
#endif
}

constexpr uint8_t kPC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                              35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                              46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr uint8_t kPC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                              26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                              51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr uint8_t kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
}  // namespace

void roundKeys(const unsigned char key[8], uint64_t out[16]) {
    uint64_t k = 0;
    for (int i = 0; i < 8; ++i) {
        k = (k << 8) | key[i];
    }
    uint64_t cd = 0;  // 56 bits; parity bits dropped by PC-1
    for (int i = 0; i < 56; ++i) {
        cd = (cd << 1) | ((k >> (64 - kPC1[i])) & 1u);
    }
    uint32_t c = static_cast<uint32_t>(cd >> 28) & 0x0FFFFFFFu;
    uint32_t d = static_cast<uint32_t>(cd) & 0x0FFFFFFFu;
    for (int round = 0; round < 16; ++round) {
        for (int s = 0; s < kShifts[round]; ++s) {
            c = ((c << 1) | (c >> 27)) & 0x0FFFFFFFu;
            d = ((d << 1) | (d >> 27)) & 0x0FFFFFFFu;
        }
        const uint64_t joined = (uint64_t(c) << 28) | d;
        uint64_t sub = 0;
        for (int i = 0; i < 48; ++i) {
            sub = (sub << 1) | ((joined >> (56 - kPC2[i])) & 1u);
        }
        out[round] = sub;
    }
}

void run(Boxes boxes, const uint64_t roundKeys[16], unsigned char* const* blocks, size_t count) {
#ifdef ZOV_DES_WIDE
    if (wideAvailable()) {
        runWide(boxes, roundKeys, blocks, count);
        return;
    }
#endif
    runPortable(boxes, roundKeys, blocks, count);
}

void runPortable(Boxes boxes, const uint64_t roundKeys[16], unsigned char* const* blocks, size_t count) {
    runBoxes<Lanes2>(boxes, roundKeys, blocks, count);
}

}  // namespace DesSlice
}  // namespace Zov
