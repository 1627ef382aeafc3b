#pragma once
// Objects and values of the fake Java world. A JavaObject is shared by every
// reference that points at it and lives while one does; its payload depends on
// its kind (a string's text, a byte array's bytes, a collection's elements, an
// enum constant's value) and any object may carry named fields.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class JavaClass;
struct JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;

// One Java value: a primitive (its signature letter and value) or a reference
// (type 'L', possibly null).
struct JavaValue {
    char type = 'V';  // V Z B C S I J F D, or L for any reference
    int64_t integer = 0;
    double real = 0.0;
    JavaRef object;

    static JavaValue none() { return JavaValue(); }
    static JavaValue ofBool(bool value);
    static JavaValue ofInt(int32_t value);
    static JavaValue ofLong(int64_t value);
    static JavaValue ofFloat(float value);
    static JavaValue ofDouble(double value);
    static JavaValue ofObject(JavaRef value);
    static JavaValue null() { return ofObject(nullptr); }

    bool isReference() const { return type == 'L'; }
    bool isNull() const { return type == 'L' && !object; }
};

struct JavaObject {
    enum class Kind {
        Plain,
        String,
        ByteArray,
        List,  // java/util/Vector, java/util/ArrayList
        Map,   // java/util/HashMap: entries in insertion order, put replaces
        Enum,
        Class,  // the object a jclass stands for
        Throwable,
    };

    JavaObject(JavaClass* cls, Kind kind) : javaClass(cls), kind(kind) {}

    JavaClass* javaClass;
    Kind kind;
    std::string text;  // String: the text; Throwable: the message
    std::vector<uint8_t> bytes;
    std::vector<JavaValue> elements;
    std::vector<std::pair<JavaValue, JavaValue>> entries;
    int32_t enumValue = 0;
    JavaClass* classObjectOf = nullptr;  // Kind::Class
    std::map<std::string, JavaValue> fields;
};

}  // namespace platform
