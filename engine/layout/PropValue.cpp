/*
 * Turns the text of a layout property into a typed PropValue and reads compound values back out.
 * parse picks the rules for the type, numbersOf splits the text into numbers, and allWithin checks
 * the range of colours and blend factors. The result is built in a local and moved out at the end,
 * so a failure leaves the caller's value as it was. The getters do not look at the type, so they
 * supply defaults for numbers that are not there.
 */
#include "engine/layout/PropValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

namespace engine {
namespace {
// Comma-separated finite numbers; exactly `want` of them (0 = 1 or 2).
bool numbersOf(const std::string& text, size_t want, std::vector<float>* out) {
    std::vector<float> values;
    const char* p = text.c_str();
    while (true) {
        while (*p == ' ' || *p == '\t') {
            ++p;
        }
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(p, &end);
        // Empty text and a trailing comma, as in "1,", fail here because strtod consumes nothing.
        // The 1e9 limit keeps each number inside the range of a 32-bit int, which the cast in
        // asInt needs.
        if (end == p || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > 1e9) {
            return false;
        }
        values.push_back(static_cast<float>(v));
        p = end;
        while (*p == ' ' || *p == '\t') {
            ++p;
        }
        if (*p == '\0') {
            break;
        }
        // Stops overlong lists early: with want 2, "1,2,3,4,5" fails at the comma after the fourth
        // number instead of being read to the end. "1,2,3" gets past this and is refused by the
        // count below.
        if (*p != ',' || values.size() >= (want > 4 ? want : 4)) {
            return false;
        }
        ++p;
    }
    if (want == 0 ? values.size() > 2 : values.size() != want) {
        return false;
    }
    *out = std::move(values);
    return true;
}

// Every number within [low, high], and whole where asked.
bool allWithin(const std::vector<float>& numbers, float low, float high, bool whole) {
    for (float n : numbers) {
        if (n < low || n > high || (whole && n != std::floor(n))) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool PropValue::typeFromName(const std::string& name, Type* type) {
    // Block and BlockControl have no entry, so this lookup cannot yield them.
    static const std::map<std::string, Type> kTypes = {
        {"point", Type::Point},
        {"size", Type::Size},
        {"scale", Type::Scale},
        {"float", Type::Float},
        {"floatPair", Type::FloatPair},
        {"int", Type::Integer},
        {"byte", Type::Byte},
        {"bool", Type::Bool},
        {"color", Type::Color},
        {"string", Type::String},
        {"spriteFrame", Type::SpriteFrame},
        {"floatVar", Type::FloatVar},
        {"color4FVar", Type::Color4FVar},
        {"blendFunc", Type::BlendFunc},
        {"texture", Type::Texture},
        {"intWithLabels", Type::IntegerLabeled},
    };
    auto it = kTypes.find(name);
    if (it == kTypes.end()) {
        return false;
    }
    *type = it->second;
    return true;
}

bool PropValue::parse(Type type, const std::string& text, PropValue* out) {
    PropValue value;
    value.type = type;
    value.text = text;
    switch (type) {
        case Type::Point:
        case Type::Size:
        case Type::FloatPair:
        case Type::FloatVar:
            if (!numbersOf(text, 2, &value.numbers)) {
                return false;
            }
            break;
        case Type::Scale:
            // Zero asks for one or two numbers: "2" leaves one, which asScale applies to both
            // axes, and "2,3" leaves two.
            if (!numbersOf(text, 0, &value.numbers)) {
                return false;
            }
            break;
        case Type::Float:
            if (!numbersOf(text, 1, &value.numbers)) {
                return false;
            }
            break;
        case Type::Color4FVar:
            if (!numbersOf(text, 8, &value.numbers) || !allWithin(value.numbers, 0.0f, 1.0f, false)) {
                return false;
            }
            break;
        case Type::BlendFunc:
            if (!numbersOf(text, 2, &value.numbers) || !allWithin(value.numbers, 0.0f, 65535.0f, true)) {
                return false;
            }
            break;
        case Type::Texture:
            if (text.empty()) {
                return false;
            }
            break;
        case Type::IntegerLabeled:
        case Type::Integer:
        case Type::Byte:
            // numbers[0] is read only once numbersOf has succeeded, which guarantees the element.
            // "3.0" counts as whole, "2.5" does not.
            if (!numbersOf(text, 1, &value.numbers) || value.numbers[0] != std::floor(value.numbers[0])) {
                return false;
            }
            if (type == Type::Byte && (value.numbers[0] < 0.0f || value.numbers[0] > 255.0f)) {
                return false;
            }
            break;
        case Type::Bool:
            if (text == "true" || text == "1") {
                value.numbers = {1.0f};
            } else if (text == "false" || text == "0") {
                value.numbers = {0.0f};
            } else {
                return false;
            }
            break;
        case Type::Color:
            if (!numbersOf(text, 3, &value.numbers) || !allWithin(value.numbers, 0.0f, 255.0f, true)) {
                return false;
            }
            break;
        // Any text passes for these types, even an empty one, and numbers stays empty, so asFloat
        // gives 0.
        case Type::String:
        case Type::SpriteFrame:
        case Type::Block:
        case Type::BlockControl:
            break;
    }
    *out = std::move(value);
    return true;
}

Color4F PropValue::asColor4F(size_t which) const {
    // Each colour takes four numbers, so which 1 reads indices 4 to 7; a value with only three
    // numbers gives 0 for its fourth channel.
    auto at = [&](size_t i) { return which * 4 + i < numbers.size() ? numbers[which * 4 + i] : 0.0f; };
    return Color4F(at(0), at(1), at(2), at(3));
}

engine::BlendFunc PropValue::asBlendFunc() const {
    if (numbers.size() < 2) {
        return engine::BlendFunc();
    }
    return engine::BlendFunc(static_cast<unsigned>(numbers[0]), static_cast<unsigned>(numbers[1]));
}

Color3B PropValue::asColor() const {
    // byteOf clamps: a value parsed as Point from "300,-5" gives 255, 0 and, for the absent third
    // number, 0.
    auto channel = [&](size_t i) { return byteOf(i < numbers.size() ? numbers[i] : 0.0f); };
    return Color3B(channel(0), channel(1), channel(2));
}

}  // namespace engine
