#pragma once
// The one rule by which a script's number becomes an integer: the script
// binding's parameters and fields, the battle scripts' answers and the ids of
// the scripts' platform messages all read their numbers through it, so a
// number the scripts hand over means the same wherever it lands. Kept here,
// under every library that reads script numbers, as plain arithmetic on the
// script engine's number type (a double).
#include <cstdint>
#include <limits>
#include <type_traits>

// What a number without an integer is told it should have been, in the
// binding's argument errors and the platform messages' alike.
inline constexpr const char* zov_integerExpected = "number in the 64-bit integer range";

// A script's number as an integer of type T: an integral number within the
// 64-bit signed range converts modulo T's width (so -1 is all bits set, which
// the scripts pass to mean "every audio type"), a fraction is cut toward zero;
// NaN, the infinities and numbers outside that range have no integer and give
// false, leaving `out` as it was. A plain cast of a number outside the type's
// range is undefined in C++ and differs between processors (ARM gives 0 for -1
// into an unsigned int, x86-64 all bits set), so no number reaches one.
template <class T>
bool zov_integerFromNumber(double number, T* out) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(uint64_t), "an integer parameter");
    // -2^63 and 2^63 are exact doubles; NaN fails both comparisons.
    if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0)) {
        return false;
    }
    const auto bits = static_cast<uint64_t>(static_cast<int64_t>(number));
    using U = std::make_unsigned_t<T>;
    const auto wrapped = static_cast<U>(bits);
    if constexpr (std::is_signed_v<T>) {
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
