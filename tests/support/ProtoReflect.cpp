/*
 * Builds and fills protobuf messages by type name or reflection, and converts bytes to and from
 * hex text. Name lookups go through the generated pool, so they find just the types linked into
 * the binary, and a failed lookup travels up as null from the descriptor to the parsed message.
 * The filler walks a descriptor recursively, and one serial counter shared by all levels gives
 * each value its own number.
 */
#include "support/ProtoReflect.h"

#include <google/protobuf/text_format.h>

#include <stdexcept>

namespace gp = google::protobuf;

namespace ZovTest {

const gp::Descriptor* typeByName(const std::string& fullName) {
    return gp::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
}

const gp::FileDescriptor* fileByName(const std::string& name) {
    return gp::DescriptorPool::generated_pool()->FindFileByName(name);
}

// The caller owns the result. The prototype belongs to the factory and must not be changed or
// deleted, so New() makes a separate, empty message.
std::unique_ptr<gp::Message> newMessage(const std::string& fullName) {
    const gp::Descriptor* d = typeByName(fullName);
    if (d == nullptr)
        return nullptr;
    const gp::Message* proto = gp::MessageFactory::generated_factory()->GetPrototype(d);
    return std::unique_ptr<gp::Message>(proto ? proto->New() : nullptr);
}

// Null means either an unknown type or text that does not parse. Unless partial is Allow, a
// missing required field also fails the parse.
std::unique_ptr<gp::Message> fromText(const std::string& fullName, const std::string& text, Partial partial) {
    std::unique_ptr<gp::Message> m = newMessage(fullName);
    if (!m)
        return nullptr;
    gp::TextFormat::Parser parser;
    parser.AllowPartialMessage(partial == Partial::Allow);
    if (!parser.ParseFromString(text, m.get()))
        return nullptr;
    return m;
}

std::string toHex(const std::string& bytes, HexDigits digits) {
    const char* set = digits == HexDigits::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    // The unsigned type matters: a negative plain char would make c >> 4 a negative index. Byte
    // 0xAF gives 10 and 15, so "AF" or "af".
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += set[c >> 4];
        out += set[c & 15];
    }
    return out;
}

std::string fromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ' || hex[i] == '\n' || hex[i] == '\t') {
            ++i;
            continue;
        }
        // Blanks are skipped between pairs, so "0a ff" gives two bytes, while "0a f" leaves one
        // digit and throws.
        if (i + 1 >= hex.size())
            throw std::invalid_argument("odd hex digit at the end of \"" + hex + "\"");
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

namespace {

void fill(gp::Message* m, const FillRules& rules, int depth, int* serial) {
    const gp::Descriptor* d = m->GetDescriptor();
    const gp::Reflection* r = m->GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* f = d->field(i);
        const bool rep = f->is_repeated();
        for (int copy = 0; copy < (rep ? 2 : 1); ++copy) {
            // Numbers are taken before the type is known, so a skipped message uses one too. An
            // int32 followed by a repeated string gets 1, then 2 and 3.
            const int n = ++*serial;
            if (f->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
                // The depth limit ends the recursion for types that contain themselves. With
                // maxDepth 0 a message field of the root stays unset, or is present but empty if
                // setEmptyAtMaxDepth is on.
                if (depth >= rules.maxDepth && !rules.setEmptyAtMaxDepth)
                    continue;
                gp::Message* sub = rep ? r->AddMessage(m, f) : r->MutableMessage(m, f);
                if (depth < rules.maxDepth)
                    fill(sub, rules, depth + 1, serial);
                continue;
            }
            // The rule must return the alternative matching the field's cpp_type exactly; std::get
            // throws on another one.
            const FieldValue v = rules.value(f, copy, n);
            switch (f->cpp_type()) {
                case gp::FieldDescriptor::CPPTYPE_INT32:
                    rep ? r->AddInt32(m, f, std::get<int32_t>(v)) : r->SetInt32(m, f, std::get<int32_t>(v));
                    break;
                case gp::FieldDescriptor::CPPTYPE_INT64:
                    rep ? r->AddInt64(m, f, std::get<int64_t>(v)) : r->SetInt64(m, f, std::get<int64_t>(v));
                    break;
                case gp::FieldDescriptor::CPPTYPE_UINT32:
                    rep ? r->AddUInt32(m, f, std::get<uint32_t>(v))
                        : r->SetUInt32(m, f, std::get<uint32_t>(v));
                    break;
                case gp::FieldDescriptor::CPPTYPE_UINT64:
                    rep ? r->AddUInt64(m, f, std::get<uint64_t>(v))
                        : r->SetUInt64(m, f, std::get<uint64_t>(v));
                    break;
                case gp::FieldDescriptor::CPPTYPE_DOUBLE:
                    rep ? r->AddDouble(m, f, std::get<double>(v)) : r->SetDouble(m, f, std::get<double>(v));
                    break;
                case gp::FieldDescriptor::CPPTYPE_FLOAT:
                    rep ? r->AddFloat(m, f, std::get<float>(v)) : r->SetFloat(m, f, std::get<float>(v));
                    break;
                case gp::FieldDescriptor::CPPTYPE_BOOL:
                    rep ? r->AddBool(m, f, std::get<bool>(v)) : r->SetBool(m, f, std::get<bool>(v));
                    break;
                case gp::FieldDescriptor::CPPTYPE_STRING:
                    rep ? r->AddString(m, f, std::get<std::string>(v))
                        : r->SetString(m, f, std::get<std::string>(v));
                    break;
                case gp::FieldDescriptor::CPPTYPE_ENUM: {
                    const gp::EnumValueDescriptor* e = std::get<const gp::EnumValueDescriptor*>(v);
                    rep ? r->AddEnum(m, f, e) : r->SetEnum(m, f, e);
                    break;
                }
                case gp::FieldDescriptor::CPPTYPE_MESSAGE:
                    break;  // handled above
            }
        }
    }
}

}  // namespace

// The count restarts at each call, so equal rules see equal numbers. The message is not cleared
// first: repeated fields it already holds grow by two entries.
void fillByReflection(gp::Message* m, const FillRules& rules) {
    int serial = 0;
    fill(m, rules, 0, &serial);
}

}  // namespace ZovTest
