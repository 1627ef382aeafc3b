/*
 * Turns a Java call into a record of plain values that can be queried by argument index and
 * printed as one line. The kind given to an argument decides which field carries its value, and
 * the readers depend on that pairing, so a new kind needs matching cases in both from and
 * describe. The JVM is consulted only while the record is built; the accessors and describe work
 * from the stored copy.
 */
#include "platform/JavaCallRecord.h"

#include <cstdio>

#include "platform/FakeJvm.h"

namespace platform {

// Adds exactly one entry per argument, nulls included, so an index into the record equals the
// argument's position in the call.
JavaCallRecord JavaCallRecord::from(const JavaCall& call) {
    JavaCallRecord record;
    record.className = call.className;
    record.method = call.method;
    record.signature = call.signature;
    for (const JavaValue& v : call.args) {
        RecordedArg a;
        // The letters are JNI signature codes: Z is boolean, J is long, L is an object reference.
        switch (v.type) {
            case 'Z':
                a.kind = RecordedArg::Kind::Bool;
                a.integer = v.integer;
                break;
            case 'J':
                a.kind = RecordedArg::Kind::Long;
                a.integer = v.integer;
                break;
            case 'F':
                a.kind = RecordedArg::Kind::Float;
                a.real = v.real;
                break;
            case 'D':
                a.kind = RecordedArg::Kind::Double;
                a.real = v.real;
                break;
            case 'L':
                // Must come before the object is dereferenced. A null argument gets no class name,
                // just the Null kind.
                if (!v.object) {
                    a.kind = RecordedArg::Kind::Null;
                    break;
                }
                a.className = v.object->javaClass->path();
                switch (v.object->kind) {
                    case JavaObject::Kind::String:
                        a.kind = RecordedArg::Kind::Text;
                        a.text = call.jvm.textOf(v.object);
                        break;
                    case JavaObject::Kind::ByteArray:
                        a.kind = RecordedArg::Kind::Bytes;
                        a.bytes = call.jvm.bytesOf(v.object);
                        break;
                    case JavaObject::Kind::Enum:
                        a.kind = RecordedArg::Kind::Enum;
                        a.integer = call.jvm.enumValueOf(v.object);
                        break;
                    case JavaObject::Kind::List:
                        a.kind = RecordedArg::Kind::List;
                        // Elements are stored as text in list order; their own kinds are not
                        // recorded.
                        for (const JavaValue& e : call.jvm.elementsOf(v.object)) {
                            a.items.push_back(call.jvm.textOf(e.object));
                        }
                        break;
                    case JavaObject::Kind::Map:
                        a.kind = RecordedArg::Kind::Map;
                        a.entries = call.jvm.entriesOf(v.object);
                        break;
                    // Other objects keep just the class path taken above, and their fields are not
                    // copied.
                    default:
                        a.kind = RecordedArg::Kind::Object;
                        break;
                }
                break;
            default:
                a.kind = RecordedArg::Kind::Int;
                a.integer = v.integer;
                break;
        }
        record.args.push_back(std::move(a));
    }
    return record;
}

// An empty result has three causes: an empty string, an argument of another kind, or an index past
// the end. Use isNull to tell a null or missing argument apart.
std::string JavaCallRecord::text(size_t index) const {
    return index < args.size() && args[index].kind == RecordedArg::Kind::Text ? args[index].text
                                                                              : std::string();
}

// The kind is not checked. Bool, Int, Long and Enum arguments keep their value here, while Float
// and Double keep theirs in real. An index past the end gives 0.
int64_t JavaCallRecord::integer(size_t index) const {
    return index < args.size() ? args[index].integer : 0;
}

// A missing argument counts as null: with two arguments recorded, isNull(2) is true.
bool JavaCallRecord::isNull(size_t index) const {
    return index >= args.size() || args[index].kind == RecordedArg::Kind::Null;
}

// A method f called with the string a, a null and a true boolean comes out as f("a", null, true).
// Quotes inside a text are not escaped, so the line is for reading, not parsing.
std::string JavaCallRecord::describe() const {
    std::string out = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        const RecordedArg& a = args[i];
        if (i) {
            out += ", ";
        }
        switch (a.kind) {
            case RecordedArg::Kind::Text:
                out += "\"" + a.text + "\"";
                break;
            case RecordedArg::Kind::Null:
                out += "null";
                break;
            case RecordedArg::Kind::Bool:
                out += a.integer ? "true" : "false";
                break;
            case RecordedArg::Kind::Float:
            case RecordedArg::Kind::Double: {
                char buf[32];
                // %g keeps six significant digits, so 1234567.0 prints as 1.23457e+06 and close
                // values can look equal. Its longest output fits well within 32 characters.
                std::snprintf(buf, sizeof buf, "%g", a.real);
                out += buf;
                break;
            }
            // Byte arrays, lists and maps show their size alone, which keeps the line short; the
            // contents stay in the record.
            case RecordedArg::Kind::Bytes:
                out += "byte[" + std::to_string(a.bytes.size()) + "]";
                break;
            case RecordedArg::Kind::Enum:
                out += a.className + ":" + std::to_string(a.integer);
                break;
            case RecordedArg::Kind::List:
                out += "list[" + std::to_string(a.items.size()) + "]";
                break;
            case RecordedArg::Kind::Map:
                out += "map[" + std::to_string(a.entries.size()) + "]";
                break;
            case RecordedArg::Kind::Object:
                out += a.className;
                break;
            // Int and Long end up here and print alike, as a bare decimal number.
            default:
                out += std::to_string(a.integer);
                break;
        }
    }
    return out + ")";
}

}  // namespace platform
