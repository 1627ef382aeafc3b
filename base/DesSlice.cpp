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
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}
}  // namespace

int batchBlocks() {
    return wideAvailable() ? 256 : 128;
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
