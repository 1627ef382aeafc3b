#pragma once
// The defence part shared by the attack and the skill damage formulas.
// Products wrap in 64 bits, per-mille factors are sign-extended first and
// divisions are unsigned and truncate, so every build and the server's
// verifier compute the same numbers.
#include <cstdint>

namespace BattleDamage {

inline uint64_t widen(int32_t v) {
    return static_cast<uint64_t>(static_cast<int64_t>(v));
}

// The base damage of attack a against defence d with the defence factor k
// (per mille): a - d while (1000 - k) x a / 1000 reaches d, otherwise
// a^2 / (d - a + 2 x (k x a / 1000)) scaled twice by k. A divisor of 0 (for
// example a = d = 1) gives 0 instead of a division by zero.
inline uint64_t defenceBase(uint64_t a, uint64_t d, int32_t k) {
    const int32_t rest = static_cast<int32_t>(1000u - static_cast<uint32_t>(k));
    if (widen(rest) * a / 1000 >= d) {
        return a - d;
    }
    const uint64_t t = widen(k) * a / 1000;
    const uint64_t divisor = d - a + 2 * t;
    if (divisor == 0) {
        return 0;
    }
    uint64_t base = a * a / divisor;
    base = base * widen(k) / 1000;
    base = base * widen(k) / 1000;
    return base;
}

}  // namespace BattleDamage
