/*
 * Stores named values in a vector and converts them when they are read. A value holds either text
 * or a finite number; the integer and float readers go through asDouble, so texts and numbers
 * follow the same truncating and clamping rules. The get functions add a default for a missing
 * name on top of find.
 */
#include "engine/tilemap/TMXDictionary.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

double leadingNumber(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) {
        ++p;
    }
    if (p != end && *p == '+') {
        ++p;
    }
    double value = 0.0;
    // from_chars accepts neither leading blanks nor a plus, hence the skipping above, and it stops
    // at the first character that does not fit: " +12.5px" gives 12.5.
    const std::from_chars_result read = std::from_chars(p, end, value);
    if (read.ec != std::errc()) {
        return 0.0;
    }
    // from_chars also reads "inf" and "nan", which become 0 here.
    return finiteOrZero(value);
}

}  // namespace

TMXDictionary::Value TMXDictionary::Value::text(std::string text) {
    Value value;
    value.m_text = std::move(text);
    return value;
}

TMXDictionary::Value TMXDictionary::Value::number(double number) {
    Value value;
    value.m_number = finiteOrZero(number);
    value.m_isNumber = true;
    return value;
}

std::string TMXDictionary::Value::asString() const {
    if (!m_isNumber) {
        return m_text;
    }
    // The shortest form of a double takes at most 24 characters, and to_chars writes no
    // terminator, so the length comes from its end pointer.
    char buffer[32];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, m_number);
    return std::string(buffer, written.ptr);
}

double TMXDictionary::Value::asDouble() const {
    return m_isNumber ? m_number : leadingNumber(m_text);
}

float TMXDictionary::Value::asFloat() const {
    const double value = asDouble();
    const double most = std::numeric_limits<float>::max();
    // Clamped in double, since converting a value beyond float's range is undefined.
    return static_cast<float>(value > most ? most : value < -most ? -most : value);
}

int TMXDictionary::Value::asInt() const {
    const double value = std::trunc(asDouble());
    // Tested before the cast, which is undefined outside int's range: -3.9 gives -3, 1e12 gives
    // 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

uint32_t TMXDictionary::Value::asUnsigned() const {
    const double value = std::trunc(asDouble());
    if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max())) {
        return std::numeric_limits<uint32_t>::max();
    }
    return value <= 0.0 ? 0u : static_cast<uint32_t>(value);
}

void TMXDictionary::set(const std::string& name, Value value) {
    for (auto& entry : m_entries) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(name, std::move(value));
}

const TMXDictionary::Value* TMXDictionary::find(const std::string& name) const {
    for (const auto& entry : m_entries) {
        if (entry.first == name) {
            // Points into the vector: adding another name may move the entries and leave it
            // dangling.
            return &entry.second;
        }
    }
    return nullptr;
}

std::string TMXDictionary::getString(const std::string& name) const {
    const Value* value = find(name);
    return value != nullptr ? value->asString() : std::string();
}

float TMXDictionary::getFloat(const std::string& name) const {
    const Value* value = find(name);
    return value != nullptr ? value->asFloat() : 0.0f;
}

int TMXDictionary::getInt(const std::string& name) const {
    const Value* value = find(name);
    return value != nullptr ? value->asInt() : 0;
}

uint32_t TMXDictionary::getUnsigned(const std::string& name) const {
    const Value* value = find(name);
    return value != nullptr ? value->asUnsigned() : 0u;
}

}  // namespace engine
