#include "VarType.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace Zov {

namespace {

// Texts of numbers are formatted into a small local buffer first.
constexpr size_t kNumberBuffer = 255;

std::string formatNumber(const char* format, long long signedValue, unsigned long long unsignedValue,
                         bool isSigned) {
    char buffer[kNumberBuffer];
    if (isSigned) {
        std::snprintf(buffer, sizeof(buffer), format, signedValue);
    } else {
        std::snprintf(buffer, sizeof(buffer), format, unsignedValue);
    }
    return buffer;
}

bool allDigits(const std::string& text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Numeric order of two all-digit texts of any length: without leading zeros the
// longer text is the larger number, and texts of equal length order like their
// bytes. Needs no 64-bit parse, so huge texts cannot break the ordering.
bool digitsLess(const std::string& a, const std::string& b) {
    const size_t za = std::min(a.find_first_not_of('0'), a.size());
    const size_t zb = std::min(b.find_first_not_of('0'), b.size());
    const size_t la = a.size() - za;
    const size_t lb = b.size() - zb;
    if (la != lb) {
        return la < lb;
    }
    return a.compare(za, la, b, zb, lb) < 0;
}

}  // namespace

VarType::VarType() : _separator(":") {}

VarType::VarType(const VarType& other) : _text(other._text), _separator(":") {}

VarType::VarType(const char* text) : _text(text != nullptr ? text : ""), _separator(":") {}

VarType::VarType(const std::string& text) : _text(text), _separator(":") {}

VarType::VarType(char c) : _text(formatNumber("%lld", static_cast<long long>(c), 0, true)), _separator(":") {}

VarType::VarType(int value) : _text(formatNumber("%lld", value, 0, true)), _separator(":") {}

VarType::VarType(unsigned int value) : _text(formatNumber("%llu", 0, value, false)), _separator(":") {}

VarType::VarType(unsigned long long value) : _text(formatNumber("%llu", 0, value, false)), _separator(":") {}

VarType::VarType(const std::string& text, const std::string& separator)
    : _text(text), _separator(separator) {}

VarType::~VarType() = default;

VarType& VarType::operator=(const VarType& other) {
    if (this != &other) {
        // Copy first: other may be an element of this value's own list.
        std::string text = other._text;
        clear();
        _text = std::move(text);
    }
    return *this;
}

void VarType::clear() {
    _text.clear();
    _separator = ":";
    resetDerived();
    _map.clear();
}

void VarType::setText(const std::string& text) {
    std::string copy = text;  // text may live in this value's own list
    resetDerived();
    _text = std::move(copy);
}

void VarType::resetDerived() {
    _u64 = 0;
    _u32 = 0;
    _u16 = 0;
    _u8 = 0;
    _i64 = 0;
    _i32 = 0;
    _i16 = 0;
    _i8 = 0;
    _float = 0.0f;
    _double = 0.0;
    _bool = false;
    _list.clear();
}

// atoll's reading (leading space, optional sign, decimal digits) with the
// overflow clamped to the 64-bit range by strtoll.
long long VarType::parseInt64() const {
    return std::strtoll(_text.c_str(), nullptr, 10);
}

namespace {

int clampToInt(long long v) {
    if (v > INT_MAX) {
        return INT_MAX;
    }
    if (v < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

}  // namespace

VarType::operator int() const {
    if (_i32 == 0) {
        _i32 = clampToInt(parseInt64());
    }
    return _i32;
}

VarType::operator unsigned int() const {
    if (_u32 == 0) {
        // Negative texts wrap as atoi's result would; texts above the unsigned
        // range clamp to its top instead of wrapping.
        const long long v = parseInt64();
        if (v > static_cast<long long>(UINT_MAX)) {
            _u32 = UINT_MAX;
        } else if (v < 0) {
            _u32 = static_cast<uint32_t>(clampToInt(v));
        } else {
            _u32 = static_cast<uint32_t>(v);
        }
    }
    return _u32;
}

VarType::operator unsigned char() const {
    if (_u8 == 0) {
        _u8 = static_cast<uint8_t>(static_cast<unsigned int>(clampToInt(parseInt64())) & 0xFFu);
    }
    return _u8;
}

VarType::operator unsigned long long() const {
    if (_u64 == 0) {
        const char* p = _text.c_str();
        while (std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
        }
        if (*p == '-') {
            // atoll's negative results, seen as unsigned.
            _u64 = static_cast<uint64_t>(parseInt64());
        } else {
            // The whole unsigned range; larger texts clamp to its top.
            _u64 = std::strtoull(p, nullptr, 10);
        }
    }
    return _u64;
}

VarType::operator float() const {
    if (_float == 0.0f) {
        const double d = std::strtod(_text.c_str(), nullptr);
        // Narrowing a finite double beyond float's range is undefined; such
        // texts read as infinity, as strtof would give.
        if (d > FLT_MAX) {
            _float = HUGE_VALF;
        } else if (d < -FLT_MAX) {
            _float = -HUGE_VALF;
        } else {
            _float = static_cast<float>(d);
        }
    }
    return _float;
}

VarType::operator std::vector<VarType>&() {
    list();
    return _list;
}

VarType::operator const std::vector<VarType>&() const {
    return list();
}

const std::vector<VarType>& VarType::list() const {
    if (_list.empty()) {
        stringtok(_list, _text, _separator.c_str(), 0);
    }
    return _list;
}

bool VarType::operator==(const char* text) const {
    if (text == nullptr) {
        return false;
    }
    // Byte for byte over the whole text, embedded zero bytes included.
    const size_t n = std::strlen(text);
    return n == _text.size() && std::memcmp(_text.data(), text, n) == 0;
}

bool VarType::operator==(int value) const {
    return static_cast<int>(*this) == value;
}

bool VarType::operator<(const VarType& other) const {
    const bool digitsA = allDigits(_text);
    const bool digitsB = allDigits(other._text);
    if (digitsA && digitsB) {
        return digitsLess(_text, other._text);
    }
    if (digitsA != digitsB) {
        return digitsA;
    }
    return _text.compare(other._text) < 0;
}

}  // namespace Zov
