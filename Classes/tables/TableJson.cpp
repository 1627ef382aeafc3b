/*
 * Turns JSON cell texts into values and checked numbers. `jsonIds` runs the whole path:
 * `parseJson` builds the value tree, then `jsonNumber` converts each element through `integerOf`
 * or `floatingOf`, chosen by the target type. A number that does not fit comes back as an empty
 * optional, so no narrowing cast is made before its range check. The only state kept between calls
 * is the parser, one per thread.
 */
#include "TableJson.h"

#include <json/json.h>

#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

namespace tbx {

bool parseJson(const std::string& text, Json::Value* out) {
    // One reader per thread, made once: table loads parse thousands of cells.
    thread_local const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    try {
        if (reader->parse(text.data(), text.data() + text.size(), out, nullptr)) {
            return true;
        }
    } catch (const Json::Exception&) {
        // A text nested past the parser's stack limit throws rather than fails.
    }
    *out = Json::Value();
    // Both the failed parse and the exception end here with *out reset, so a caller never sees a
    // half-built tree.
    return false;
}

namespace {

// The range check of a double against an integer type, in doubles: the low
// bound and the bound past the top are powers of two, so both are exact.
template <typename T>
bool wholeIn(double d) {
    constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
    // Halving first keeps the integer sum from overflowing. For int32_t: 2147483647 / 2 + 1 =
    // 1073741824, doubled 2147483648.0, the first value that no longer fits, hence the strict `<`
    // below.
    constexpr double pastTop = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
    return std::isfinite(d) && std::trunc(d) == d && d >= low && d < pastTop;
}

template <typename T>
std::optional<T> integerOf(const Json::Value& value) {
    using Limits = std::numeric_limits<T>;
    switch (value.type()) {
        case Json::intValue: {
            const Json::LargestInt v = value.asLargestInt();
            // A negative number is out for an unsigned T, so -1 gives nothing for uint32_t. The
            // others are compared as unsigned, since the maximum of uint64_t does not fit
            // LargestInt.
            if (v < 0 ? (!Limits::is_signed || v < static_cast<Json::LargestInt>(Limits::min()))
                      : static_cast<Json::LargestUInt>(v) > static_cast<Json::LargestUInt>(Limits::max())) {
                return std::nullopt;
            }
            return static_cast<T>(v);
        }
        case Json::uintValue: {
            const Json::LargestUInt v = value.asLargestUInt();
            if (v > static_cast<Json::LargestUInt>(Limits::max())) {
                return std::nullopt;
            }
            return static_cast<T>(v);
        }
        // Numbers written with a fraction or exponent arrive here: 1001.0 gives 1001, 3.5 gives
        // nothing.
        case Json::realValue: {
            const double d = value.asDouble();
            if (!wholeIn<T>(d)) {
                return std::nullopt;
            }
            return static_cast<T>(d);
        }
        default:
            return std::nullopt;
    }
}

template <typename T>
std::optional<T> floatingOf(const Json::Value& value) {
    if (!value.isNumeric()) {
        return std::nullopt;
    }
    const double d = value.asDouble();
    // The range is checked while the value is still a double, because casting one beyond float's
    // range is undefined. 1e39 gives nothing as float but is kept as double.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
        return std::nullopt;
    }
    return static_cast<T>(d);
}

}  // namespace

template <typename T>
std::optional<T> jsonNumber(const Json::Value& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return floatingOf<T>(value);
    } else {
        return integerOf<T>(value);
    }
}

// The template body is visible only in this file, so a further number type needs a line here and
// its `extern template` in the header, or its callers do not link.
template std::optional<int32_t> jsonNumber<int32_t>(const Json::Value&);
template std::optional<uint32_t> jsonNumber<uint32_t>(const Json::Value&);
template std::optional<int64_t> jsonNumber<int64_t>(const Json::Value&);
template std::optional<uint64_t> jsonNumber<uint64_t>(const Json::Value&);
template std::optional<float> jsonNumber<float>(const Json::Value&);
template std::optional<double> jsonNumber<double>(const Json::Value&);

std::vector<uint32_t> jsonIds(const std::string& text) {
    std::vector<uint32_t> ids;
    Json::Value list;
    // The array check matters because an object can be iterated as well, and its member values
    // would pass for ids.
    if (!parseJson(text, &list) || !list.isArray()) {
        return ids;
    }
    for (const Json::Value& element : list) {
        // For example [1001, "x", -1, 1002.0] gives 1001 and 1002, so positions in the result need
        // not match those in the cell.
        if (const std::optional<uint32_t> id = jsonNumber<uint32_t>(element)) {
            ids.push_back(*id);
        }
    }
    return ids;
}

}  // namespace tbx
