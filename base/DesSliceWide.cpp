// The 256-lane kernel; this file alone is built for AVX2 and is only called
// after the processor reports it.
#include "DesSlice.h"
#include "DesSliceKernel.h"

namespace Zov {
namespace DesSlice {

namespace {
typedef uint64_t Lanes4 __attribute__((vector_size(32)));
}

void runWide(Boxes boxes, const uint64_t roundKeys[16], unsigned char* const* blocks, size_t count) {
    runBoxes<Lanes4>(boxes, roundKeys, blocks, count);
}

}  // namespace DesSlice
}  // namespace Zov
