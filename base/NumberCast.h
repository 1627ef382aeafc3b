#pragma once
// Conversions of numbers that come from outside (table cells, wire doubles,
// script numbers) into a narrower type. A plain cast is undefined for a
// floating value outside the target's range, and for NaN; a narrowing of a
// wider integer wraps. Here NaN gives 0, a value out of range gives the
// target's nearest bound, and a value in range keeps the plain cast's result,
// so every in-range figure stays what it was. Script numbers have a rule of
// their own (integerFromScriptNumber): one that has no integer is refused.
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

// A floating value held within Int's range with its fraction kept, for a
// figure shown with decimals: NaN gives 0 and a value out of range Int's
// nearest bound, as truncatedTo gives them; a value in range is returned as
// it is, so its printed digits stay what they were.
template <class Int, class Float>
double heldWithin(Float value) {
    static_assert(std::is_integral<Int>::value && std::is_floating_point<Float>::value &&
                      sizeof(Float) <= sizeof(double) &&
                      std::numeric_limits<Int>::digits <= std::numeric_limits<double>::digits,
                  "floating to a range whose bounds are exact doubles");
    const double wide = value;
    if (std::isnan(wide)) {
        return 0.0;
    }
    const double upper = static_cast<double>(std::numeric_limits<Int>::max());
    const double lower = static_cast<double>(std::numeric_limits<Int>::lowest());
    return wide > upper ? upper : wide < lower ? lower : wide;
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

// What a script number without an integer is told it should have been.
inline constexpr const char* kScriptIntegerExpected = "number in the 64-bit integer range";

// A script's number (the script engine's double) as an integer of type T, the
// one rule for every number the scripts hand over: an integral number within
// the 64-bit signed range converts modulo T's width (so -1 is all bits set,
// which the scripts pass to mean "every audio type"), a fraction is cut toward
// zero; NaN, the infinities and numbers outside that range have no integer and
// give false, leaving `out` as it was.
template <class T>
bool integerFromScriptNumber(double number, T* out) {
    static_assert(std::is_integral<T>::value && sizeof(T) <= sizeof(unsigned long long),
                  "an integer parameter");
    // -2^63 and 2^63 are exact doubles; NaN fails both comparisons.
    if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0)) {
        return false;
    }
    const auto bits = static_cast<unsigned long long>(static_cast<long long>(number));
    using U = std::make_unsigned_t<T>;
    const auto wrapped = static_cast<U>(bits);
    if constexpr (std::is_signed<T>::value) {
        // Two's complement by arithmetic: the upper half of U is the negatives.
        constexpr U kMax = static_cast<U>(std::numeric_limits<T>::max());
        *out = wrapped <= kMax
                   ? static_cast<T>(wrapped)
                   : static_cast<T>(static_cast<T>(wrapped - kMax - 1) + std::numeric_limits<T>::min());
    } else {
        *out = wrapped;
    }
    return true;
}

}  // namespace Zov
