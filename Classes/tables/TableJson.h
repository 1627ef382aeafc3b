#pragma once
// The one reader of the JSON texts that game-design table cells hold (id
// lists such as `rewardInfo` "[1001, 1002]", effect lists such as
// "[{\"id\": 3, \"num\": 2}]"). The tables are downloaded, so a cell may hold
// anything: these calls never throw, and a number the caller cannot hold is
// skipped as a value of another kind is.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace tbx {

// Parses `text` into *out; false (and *out null) when it is no JSON text or
// nests deeper than the parser reads.
bool parseJson(const std::string& text, Json::Value* out);

// `value` as a T (int32_t, uint32_t, int64_t, uint64_t, float or double), or
// nothing when it is no number, is not whole for an integer T, or lies
// outside T's range (non-finite for float and double).
template <typename T>
std::optional<T> jsonNumber(const Json::Value& value);

extern template std::optional<int32_t> jsonNumber<int32_t>(const Json::Value&);
extern template std::optional<uint32_t> jsonNumber<uint32_t>(const Json::Value&);
extern template std::optional<int64_t> jsonNumber<int64_t>(const Json::Value&);
extern template std::optional<uint64_t> jsonNumber<uint64_t>(const Json::Value&);
extern template std::optional<float> jsonNumber<float>(const Json::Value&);
extern template std::optional<double> jsonNumber<double>(const Json::Value&);

// The ids of a list cell such as "[1001, 1002]", in order: the elements that
// are whole numbers within 32 bits unsigned; any other element is skipped,
// and a text that is no JSON list gives none.
std::vector<uint32_t> jsonIds(const std::string& text);

}  // namespace tbx
