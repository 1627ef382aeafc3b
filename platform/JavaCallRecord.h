#pragma once
// One call the game made into a fake Java class, with its arguments decoded
// into plain values (texts, numbers, enum values, byte arrays, list items and
// map entries), so a test can read them on any thread after the call.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/JavaClass.h"

namespace platform {

struct RecordedArg {
    enum class Kind { Int, Long, Bool, Float, Double, Null, Text, Bytes, Enum, List, Map, Object };
    Kind kind = Kind::Null;
    int64_t integer = 0;  // Int, Long, Bool, Enum (its value)
    double real = 0.0;
    std::string text;       // Text
    std::string className;  // Enum, Object, List, Map
    std::vector<uint8_t> bytes;
    std::vector<std::string> items;                            // List (texts of string items)
    std::vector<std::pair<std::string, std::string>> entries;  // Map
};

struct JavaCallRecord {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<RecordedArg> args;

    static JavaCallRecord from(const JavaCall& call);

    // "" / 0 when the argument is missing or of another kind.
    std::string text(size_t index) const;
    int64_t integer(size_t index) const;
    bool isNull(size_t index) const;
    // name(arg, ...) with texts quoted, for failure messages and the host's log.
    std::string describe() const;
};

}  // namespace platform
