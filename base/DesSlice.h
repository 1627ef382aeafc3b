#pragma once
// Bitsliced DES rounds for the link cipher: many blocks at once, one bit of each
// block per bit of a machine vector, with the S-boxes evaluated as generated
// logic circuits. Only box sets whose circuits are built in can be sliced; the
// cipher keeps its table path for any other table and for short runs.
#include <cstddef>
#include <cstdint>

namespace Zov {
namespace DesSlice {

enum class Boxes : uint8_t { None, Program, Standard };

// The 16 round keys of DES's key schedule, 48 bits each, the key bit of the
// first S-box input as bit 47 (parity bits ignored).
void roundKeys(const unsigned char key[8], uint64_t out[16]);

// Processes `count` blocks (each 8 bytes, anywhere, unaligned allowed) in
// place. roundKeys[i]: the 48 key bits of the i-th round applied (already
// reversed for deciphering), the key bit of the first S-box input as bit 47.
void run(Boxes boxes, const uint64_t roundKeys[16], unsigned char* const* blocks, size_t count);

// The same through the portable kernel alone, for processors without the wide
// one and for checking one kernel against the other.
void runPortable(Boxes boxes, const uint64_t roundKeys[16], unsigned char* const* blocks, size_t count);

}  // namespace DesSlice
}  // namespace Zov
