/*
 * Boxes an int, float, bool or string and converts it on reading to whichever of the four types
 * the caller asks for. The factories set the kind and its one matching field, then hand out an
 * autoreleased object. The getters switch on that kind and leave the stored value as it was;
 * numbers in text are parsed anew at each call.
 */
#include "engine/layout/BoxedValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
BoxedValue* made(BoxedValue* value) {
    value->autorelease();
    return value;
}
// Truncates toward zero and clamps, since casting an out-of-range double is undefined: 3e9 gives
// 2147483647. The negated test also catches NaN, which becomes 0.
int toInt(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) {
        return std::isnan(v) ? 0 : (v > 0 ? 2147483647 : -2147483647 - 1);
    }
    return static_cast<int>(v);
}
}  // namespace

BoxedValue* BoxedValue::create(int value) {
    return made(new BoxedValue(value));
}

BoxedValue* BoxedValue::create(float value) {
    auto* box = new BoxedValue();
    box->m_kind = Kind::Float;
    box->m_float = value;
    return made(box);
}

BoxedValue* BoxedValue::create(bool value) {
    auto* box = new BoxedValue();
    box->m_kind = Kind::Bool;
    box->m_bool = value;
    return made(box);
}

BoxedValue* BoxedValue::create(const std::string& value) {
    auto* box = new BoxedValue();
    box->m_kind = Kind::String;
    box->m_text = value;
    return made(box);
}

int BoxedValue::getIntValue() const {
    switch (m_kind) {
        case Kind::Int:
            return m_int;
        case Kind::Float:
            return toInt(m_float);
        case Kind::Bool:
            return m_bool ? 1 : 0;
        case Kind::String:
            // Parsed as double, not through getFloatValue, so "16777217" keeps its last digit.
            // Text without a leading number gives 0, even "true".
            return toInt(std::strtod(m_text.c_str(), nullptr));
    }
    return 0;
}

float BoxedValue::getFloatValue() const {
    switch (m_kind) {
        case Kind::Int:
            return static_cast<float>(m_int);
        case Kind::Float:
            return m_float;
        case Kind::Bool:
            return m_bool ? 1.0f : 0.0f;
        case Kind::String:
            return static_cast<float>(std::strtod(m_text.c_str(), nullptr));
    }
    return 0.0f;
}

bool BoxedValue::getBoolValue() const {
    switch (m_kind) {
        case Kind::Bool:
            return m_bool;
        case Kind::String:
            // "true" must match exactly; other text counts by its number, so "0.0" and "yes" are
            // false.
            return m_text == "true" || getFloatValue() != 0.0f;
        default:
            return getFloatValue() != 0.0f;
    }
}

std::string BoxedValue::getStringValue() const {
    char text[32];
    switch (m_kind) {
        case Kind::Int:
            std::snprintf(text, sizeof(text), "%d", m_int);
            return text;
        case Kind::Float:
            // Six significant digits: 1234567 becomes "1.23457e+06".
            std::snprintf(text, sizeof(text), "%g", static_cast<double>(m_float));
            return text;
        case Kind::Bool:
            return m_bool ? "true" : "false";
        case Kind::String:
            return m_text;
    }
    return std::string();
}

}  // namespace engine
