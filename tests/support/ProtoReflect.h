#pragma once
// Protobuf helpers for the schema conformance tests: types found by full name
// in the generated pool (as the dispatcher finds them), messages built from
// text format, hex forms of wire bytes, and a filler that sets every field of
// a message through reflection so a round trip that drops a field is seen.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace ZovTest {

// The generated pool's message type or file of that name; nullptr when none.
const google::protobuf::Descriptor* typeByName(const std::string& fullName);
const google::protobuf::FileDescriptor* fileByName(const std::string& name);

// A fresh instance of the generated class of that full name; nullptr when none.
std::unique_ptr<google::protobuf::Message> newMessage(const std::string& fullName);

// Whether text left without a required field still builds a message.
enum class Partial { Refuse, Allow };

// The message of that type parsed from protobuf text format; nullptr when the
// type is unknown or the text does not parse.
std::unique_ptr<google::protobuf::Message> fromText(const std::string& fullName, const std::string& text,
                                                    Partial partial = Partial::Refuse);

// Bytes as space-separated two-digit hex ("08 96 01"), and back. fromHex skips
// whitespace and reads two digits a byte.
enum class HexDigits { Lower, Upper };
std::string toHex(const std::string& bytes, HexDigits digits);
std::string fromHex(const std::string& hex);

// One value for a field, of the C++ type of the field.
using FieldValue = std::variant<int32_t, int64_t, uint32_t, uint64_t, double, float, bool, std::string,
                                const google::protobuf::EnumValueDescriptor*>;

struct FillRules {
    // The value of one entry of a scalar or enum field. `copy` is 0, or 1 for the
    // second entry of a repeated field; `serial` counts every entry filled so far
    // (sub-message entries included) and is 1 for the first.
    std::function<FieldValue(const google::protobuf::FieldDescriptor* field, int copy, int serial)> value;
    // The sub-message fields of a message at a depth below this are filled (the
    // message given is at depth 0); at this depth they are set empty, or left
    // unset when setEmptyAtMaxDepth is false.
    int maxDepth = 0;
    bool setEmptyAtMaxDepth = false;
};

// Sets every field of `m` (two entries for a repeated field) with the values of
// `rules`, recursing into sub-messages.
void fillByReflection(google::protobuf::Message* m, const FillRules& rules);

}  // namespace ZovTest
