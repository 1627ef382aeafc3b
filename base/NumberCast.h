#pragma once
// Conversions of numbers that come from outside (table cells, wire doubles,
// script numbers) into a narrower type. A plain cast is undefined for a
// floating value outside the target's range, and for NaN; a narrowing of a
// wider integer wraps. Here NaN gives 0, a value out of range gives the
// target's nearest bound, and a value in range keeps the plain cast's result,
// so every in-range figure stays what it was.
#include <cmath>
#include <limits>
#include <type_traits>

namespace Zov {

// A floating value truncated toward zero, as a cast does.
template <class Int, class Float>
Int truncatedTo(Float value) {
    static_assert(std::is_integral<Int>::value && std::is_floating_point<Float>::value,
                  "floating to integer");
    if (std::isnan(value)) {
        return 0;
    }
    // 2^digits is one past the largest value and, for a signed type, minus
    // it is the lowest: both are exact in every floating type.
    const Float upper = std::ldexp(Float(1), std::numeric_limits<Int>::digits);
    if (value >= upper) {
        return std::numeric_limits<Int>::max();
    }
    if (value < Float(std::numeric_limits<Int>::lowest())) {
        return std::numeric_limits<Int>::lowest();
    }
    return static_cast<Int>(value);
}

// A floating value rounded to the nearest integer, halves away from zero (std::round).
template <class Int, class Float>
Int roundedTo(Float value) {
    return truncatedTo<Int>(std::round(value));
}

// An integer narrowed to `Int`, clamped to its range instead of wrapping.
template <class Int, class Wide>
Int clampedTo(Wide value) {
    static_assert(std::is_integral<Int>::value && std::is_integral<Wide>::value, "integer to integer");
    using Limits = std::numeric_limits<Int>;
    if constexpr (std::is_signed<Wide>::value) {
        if (value < 0) {
            if constexpr (!std::is_signed<Int>::value) {
                return 0;
            } else if (static_cast<long long>(value) < static_cast<long long>(Limits::lowest())) {
                return Limits::lowest();
            }
            return static_cast<Int>(value);
        }
    }
    if (static_cast<unsigned long long>(value) > static_cast<unsigned long long>(Limits::max())) {
        return Limits::max();
    }
    return static_cast<Int>(value);
}

}  // namespace Zov
