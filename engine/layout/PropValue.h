#pragma once
// One typed value of a layout file: a node property or a keyframe. The text
// form is parsed once by `parse`; loaders read it through the typed getters.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/ui/UiHandlers.h"

namespace engine {

struct PropValue {
    enum class Type {
        Point,           // "x,y"
        Size,            // "w,h"
        Scale,           // "s" or "sx,sy"
        Float,           // "1.5"
        FloatPair,       // "x,y" (keyframe arrays of two floats)
        Integer,         // "-3"
        Byte,            // "0".."255"
        Bool,            // "true", "false", "1", "0"
        Color,           // "r,g,b", each 0..255
        String,          // any text
        SpriteFrame,     // a frame name of the frame cache, or an image file under the resource root
        FloatVar,        // "value,variance"
        Color4FVar,      // "r,g,b,a,rv,gv,bv,av", each 0..1: a colour and its variance
        BlendFunc,       // "src,dst": the GL factors, whole numbers 0..65535
        Texture,         // an image file under the resource root
        IntegerLabeled,  // "2": a whole number the editor shows by label
        Block,           // a resolved menu selector (set by the reader)
        BlockControl,    // a resolved control selector and its events (set by the reader)
    };

    Type type = Type::String;
    std::string text;
    std::vector<float> numbers;
    MenuHandler menuHandler;
    ControlHandler controlHandler;
    unsigned controlEvents = 0;

    // False (and the value untouched) when the text is not of the type.
    static bool parse(Type type, const std::string& text, PropValue* out);
    // "point", "size", ... as layout files name the types; false when unknown.
    static bool typeFromName(const std::string& name, Type* type);

    float asFloat() const { return numbers.empty() ? 0.0f : numbers[0]; }
    int asInt() const { return static_cast<int>(asFloat()); }
    // The first number as an opacity or colour channel; a file may give any
    // number (a prop's type is the file's), so it is clamped to 0..255.
    uint8_t asByte() const { return byteOf(asFloat()); }
    bool asBool() const { return asFloat() != 0.0f; }
    Vec2 asPoint() const {
        return Vec2(numbers.size() > 0 ? numbers[0] : 0.0f, numbers.size() > 1 ? numbers[1] : 0.0f);
    }
    Size asSize() const {
        return Size(numbers.size() > 0 ? numbers[0] : 0.0f, numbers.size() > 1 ? numbers[1] : 0.0f);
    }
    // Scale values with one number scale both axes.
    Vec2 asScale() const {
        return numbers.size() > 1 ? Vec2(numbers[0], numbers[1]) : Vec2(asFloat(), asFloat());
    }
    Color3B asColor() const;
    // Float with variance: the value and its variance.
    float asVariance() const { return numbers.size() > 1 ? numbers[1] : 0.0f; }
    // Colour with variance: 0 the colour, 1 the variance.
    Color4F asColor4F(size_t which) const;
    engine::BlendFunc asBlendFunc() const;

  private:
    static uint8_t byteOf(float n) {
        return static_cast<uint8_t>(n > 0.0f ? (n < 255.0f ? n : 255.0f) : 0.0f);
    }
};

}  // namespace engine
