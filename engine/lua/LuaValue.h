#pragma once
// The first result of a Lua call, copied out of the Lua stack.
#include <climits>
#include <string>

namespace engine {

struct LuaValue {
    enum class Type { Nil, Boolean, Number, String, Other };

    Type type = Type::Nil;
    bool boolean = false;
    double number = 0.0;
    std::string text;  // strings keep embedded NULs

    // Numbers truncate toward zero (beyond int: the nearest int; NaN: 0),
    // booleans give 1 or 0, anything else 0.
    int toInt() const {
        if (type == Type::Number) {
            if (!(number > double(INT_MIN) - 1.0 && number < double(INT_MAX) + 1.0)) {
                return number > 0.0 ? INT_MAX : number < 0.0 ? INT_MIN : 0;
            }
            return static_cast<int>(number);
        }
        if (type == Type::Boolean) {
            return boolean ? 1 : 0;
        }
        return 0;
    }
};

}  // namespace engine
