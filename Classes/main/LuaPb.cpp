#include "LuaPb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <cerrno>
#include <cfloat>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::EnumValueDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using google::protobuf::Reflection;

// Deeper tables or messages are refused both ways: it bounds the C stack a
// hostile message or a self-referencing table could take.
constexpr int kMaxDepth = 64;
// Integers a Lua number (a double) holds exactly.
constexpr double kExactLimit = 9007199254740992.0;  // 2^53

const Descriptor* findType(const char* name) {
    return DescriptorPool::generated_pool()->FindMessageTypeByName(name);
}

std::unique_ptr<Message> newMessage(const Descriptor* type) {
    const Message* prototype = MessageFactory::generated_factory()->GetPrototype(type);
    return std::unique_ptr<Message>(prototype != nullptr ? prototype->New() : nullptr);
}

// ---- encode: Lua table -> message ---------------------------------------------

class Encoder {
  public:
    explicit Encoder(lua_State* L) : m_L(L) {}

    const std::string& error() const { return m_error; }

    // Fills `message` from the table at `index` (absolute).
    bool fill(Message* message, int index, int depth) {
        if (depth > kMaxDepth) {
            return fail("nesting deeper than 64");
        }
        if (lua_type(m_L, index) != LUA_TTABLE) {
            return fail(std::string("table expected, got ") + luaL_typename(m_L, index));
        }
        if (lua_checkstack(m_L, 4) == 0) {
            return fail("Lua stack exhausted");
        }
        const Descriptor* type = message->GetDescriptor();
        lua_pushnil(m_L);
        while (lua_next(m_L, index) != 0) {
            // key at -2, value at -1
            if (lua_type(m_L, -2) != LUA_TSTRING) {
                const std::string kind = luaL_typename(m_L, -2);
                lua_pop(m_L, 2);
                return fail("field names are strings, got a " + kind + " of " + type->full_name());
            }
            size_t length = 0;
            const char* key = lua_tolstring(m_L, -2, &length);
            const std::string name(key, length);
            const FieldDescriptor* field = type->FindFieldByName(name);
            if (field == nullptr) {
                lua_pop(m_L, 2);
                return fail("unknown field '" + name + "' of " + type->full_name());
            }
            m_path.push_back(name);
            const int value = lua_gettop(m_L);
            const bool ok = field->is_repeated() ? setRepeated(message, field, value, depth)
                                                 : setOne(message, field, value, depth, false);
            if (!ok) {
                lua_pop(m_L, 2);
                return false;
            }
            m_path.pop_back();
            lua_pop(m_L, 1);
        }
        return true;
    }

    bool fail(const std::string& reason) {
        if (m_error.empty()) {
            std::string path;
            for (const std::string& part : m_path) {
                if (!path.empty() && part[0] != '[') {
                    path += '.';
                }
                path += part;
            }
            m_error = path.empty() ? reason : "field '" + path + "': " + reason;
        }
        return false;
    }

  private:
    bool setRepeated(Message* message, const FieldDescriptor* field, int index, int depth) {
        if (lua_type(m_L, index) != LUA_TTABLE) {
            return fail(std::string("array expected, got ") + luaL_typename(m_L, index));
        }
        const size_t count = lua_objlen(m_L, index);
        // Every key must be one of 1..count: no holes, no other keys.
        size_t keys = 0;
        lua_pushnil(m_L);
        while (lua_next(m_L, index) != 0) {
            lua_pop(m_L, 1);
            ++keys;
            if (lua_type(m_L, -1) != LUA_TNUMBER) {
                lua_pop(m_L, 1);
                return fail("an array has only the keys 1 to n");
            }
            const double key = lua_tonumber(m_L, -1);
            if (!(key >= 1 && key <= static_cast<double>(count) && std::floor(key) == key)) {
                lua_pop(m_L, 1);
                return fail("an array has only the keys 1 to n, without holes");
            }
        }
        if (keys != count) {
            return fail("an array has only the keys 1 to n, without holes");
        }
        for (size_t i = 1; i <= count; ++i) {
            lua_rawgeti(m_L, index, static_cast<int>(i));
            m_path.push_back("[" + std::to_string(i) + "]");
            const bool ok = setOne(message, field, lua_gettop(m_L), depth, true);
            if (!ok) {
                lua_pop(m_L, 1);
                return false;
            }
            m_path.pop_back();
            lua_pop(m_L, 1);
        }
        return true;
    }

    bool integral(int index, double low, double high, double* out) {
        if (lua_type(m_L, index) != LUA_TNUMBER) {
            return fail(std::string("number expected, got ") + luaL_typename(m_L, index));
        }
        const double v = lua_tonumber(m_L, index);
        if (std::floor(v) != v) {
            return fail("integer expected, got " + std::to_string(v));
        }
        if (v < low || v > high) {
            return fail("integer out of range");
        }
        *out = v;
        return true;
    }

    // A 64-bit value: an integral number up to 2^53 in magnitude, or a
    // decimal text.
    bool int64Value(int index, bool isSigned, int64_t* s, uint64_t* u) {
        if (lua_type(m_L, index) == LUA_TSTRING) {
            size_t length = 0;
            const char* text = lua_tolstring(m_L, index, &length);
            const std::string digits(text, length);
            const size_t start = (isSigned && !digits.empty() && digits[0] == '-') ? 1 : 0;
            if (digits.size() == start || digits.size() > 21 ||
                digits.find_first_not_of("0123456789", start) != std::string::npos) {
                return fail("decimal integer text expected");
            }
            errno = 0;
            char* end = nullptr;
            if (isSigned) {
                *s = std::strtoll(digits.c_str(), &end, 10);
            } else {
                *u = std::strtoull(digits.c_str(), &end, 10);
            }
            if (errno == ERANGE) {
                return fail("integer out of range");
            }
            return true;
        }
        double v = 0;
        if (!integral(index, isSigned ? -kExactLimit : 0, kExactLimit, &v)) {
            return false;
        }
        *s = static_cast<int64_t>(v);
        *u = static_cast<uint64_t>(v);
        return true;
    }

    bool setOne(Message* message, const FieldDescriptor* field, int index, int depth, bool add) {
        const Reflection* r = message->GetReflection();
        double v = 0;
        switch (field->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                if (!integral(index, INT32_MIN, INT32_MAX, &v)) {
                    return false;
                }
                add ? r->AddInt32(message, field, static_cast<int32_t>(v))
                    : r->SetInt32(message, field, static_cast<int32_t>(v));
                return true;
            case FieldDescriptor::CPPTYPE_UINT32:
                if (!integral(index, 0, UINT32_MAX, &v)) {
                    return false;
                }
                add ? r->AddUInt32(message, field, static_cast<uint32_t>(v))
                    : r->SetUInt32(message, field, static_cast<uint32_t>(v));
                return true;
            case FieldDescriptor::CPPTYPE_INT64:
            case FieldDescriptor::CPPTYPE_UINT64: {
                const bool isSigned = field->cpp_type() == FieldDescriptor::CPPTYPE_INT64;
                int64_t s = 0;
                uint64_t u = 0;
                if (!int64Value(index, isSigned, &s, &u)) {
                    return false;
                }
                if (isSigned) {
                    add ? r->AddInt64(message, field, s) : r->SetInt64(message, field, s);
                } else {
                    add ? r->AddUInt64(message, field, u) : r->SetUInt64(message, field, u);
                }
                return true;
            }
            case FieldDescriptor::CPPTYPE_DOUBLE:
            case FieldDescriptor::CPPTYPE_FLOAT: {
                if (lua_type(m_L, index) != LUA_TNUMBER) {
                    return fail(std::string("number expected, got ") + luaL_typename(m_L, index));
                }
                const double d = lua_tonumber(m_L, index);
                if (field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE) {
                    add ? r->AddDouble(message, field, d) : r->SetDouble(message, field, d);
                    return true;
                }
                if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
                    return fail("number out of float range");
                }
                const float f = static_cast<float>(d);
                add ? r->AddFloat(message, field, f) : r->SetFloat(message, field, f);
                return true;
            }
            case FieldDescriptor::CPPTYPE_BOOL:
                if (lua_type(m_L, index) != LUA_TBOOLEAN) {
                    return fail(std::string("boolean expected, got ") + luaL_typename(m_L, index));
                }
                add ? r->AddBool(message, field, lua_toboolean(m_L, index) != 0)
                    : r->SetBool(message, field, lua_toboolean(m_L, index) != 0);
                return true;
            case FieldDescriptor::CPPTYPE_ENUM: {
                const EnumValueDescriptor* value = nullptr;
                if (lua_type(m_L, index) == LUA_TSTRING) {
                    value = field->enum_type()->FindValueByName(lua_tostring(m_L, index));
                    if (value == nullptr) {
                        return fail(std::string("no value '") + lua_tostring(m_L, index) + "' in " +
                                    field->enum_type()->full_name());
                    }
                } else {
                    if (!integral(index, INT32_MIN, INT32_MAX, &v)) {
                        return false;
                    }
                    value = field->enum_type()->FindValueByNumber(static_cast<int>(v));
                    if (value == nullptr) {
                        return fail("no value " + std::to_string(static_cast<int>(v)) + " in " +
                                    field->enum_type()->full_name());
                    }
                }
                add ? r->AddEnum(message, field, value) : r->SetEnum(message, field, value);
                return true;
            }
            case FieldDescriptor::CPPTYPE_STRING: {
                if (lua_type(m_L, index) != LUA_TSTRING) {
                    return fail(std::string("string expected, got ") + luaL_typename(m_L, index));
                }
                size_t length = 0;
                const char* bytes = lua_tolstring(m_L, index, &length);
                std::string value(bytes, length);
                add ? r->AddString(message, field, std::move(value))
                    : r->SetString(message, field, std::move(value));
                return true;
            }
            case FieldDescriptor::CPPTYPE_MESSAGE: {
                Message* sub = add ? r->AddMessage(message, field) : r->MutableMessage(message, field);
                return fill(sub, index, depth + 1);
            }
        }
        return fail("unsupported field type");
    }

    lua_State* m_L;
    std::vector<std::string> m_path;
    std::string m_error;
};

// ---- decode: message -> Lua table ---------------------------------------------

class Decoder {
  public:
    explicit Decoder(lua_State* L) : m_L(L) {}
    const std::string& error() const { return m_error; }

    // Pushes the message as a table; on failure pushes nothing.
    bool push(const Message& message, int depth) {
        if (depth > kMaxDepth) {
            m_error = "nesting deeper than 64";
            return false;
        }
        if (lua_checkstack(m_L, 4) == 0) {
            m_error = "Lua stack exhausted";
            return false;
        }
        const Reflection* r = message.GetReflection();
        std::vector<const FieldDescriptor*> fields;
        r->ListFields(message, &fields);
        lua_createtable(m_L, 0, static_cast<int>(fields.size()));
        for (const FieldDescriptor* field : fields) {
            if (field->is_repeated()) {
                const int count = r->FieldSize(message, field);
                lua_createtable(m_L, count, 0);
                for (int i = 0; i < count; ++i) {
                    if (!pushValue(message, field, i, depth)) {
                        lua_pop(m_L, 2);
                        return false;
                    }
                    lua_rawseti(m_L, -2, i + 1);
                }
            } else if (!pushValue(message, field, -1, depth)) {
                lua_pop(m_L, 1);
                return false;
            }
            lua_setfield(m_L, -2, field->name().c_str());
        }
        return true;
    }

  private:
    void push64(bool negative, uint64_t magnitude, const char* text) {
        if (magnitude <= (uint64_t{1} << 53)) {
            const double v = static_cast<double>(magnitude);
            lua_pushnumber(m_L, negative ? -v : v);
        } else {
            lua_pushstring(m_L, text);
        }
    }

    bool pushValue(const Message& m, const FieldDescriptor* f, int i, int depth) {
        const Reflection* r = m.GetReflection();
        const bool rep = i >= 0;
        char text[32];
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                lua_pushnumber(m_L, rep ? r->GetRepeatedInt32(m, f, i) : r->GetInt32(m, f));
                return true;
            case FieldDescriptor::CPPTYPE_UINT32:
                lua_pushnumber(m_L, rep ? r->GetRepeatedUInt32(m, f, i) : r->GetUInt32(m, f));
                return true;
            case FieldDescriptor::CPPTYPE_INT64: {
                const int64_t v = rep ? r->GetRepeatedInt64(m, f, i) : r->GetInt64(m, f);
                std::snprintf(text, sizeof text, "%" PRId64, v);
                const uint64_t magnitude = v < 0 ? (~static_cast<uint64_t>(v) + 1) : static_cast<uint64_t>(v);
                push64(v < 0, magnitude, text);
                return true;
            }
            case FieldDescriptor::CPPTYPE_UINT64: {
                const uint64_t v = rep ? r->GetRepeatedUInt64(m, f, i) : r->GetUInt64(m, f);
                std::snprintf(text, sizeof text, "%" PRIu64, v);
                push64(false, v, text);
                return true;
            }
            case FieldDescriptor::CPPTYPE_DOUBLE:
                lua_pushnumber(m_L, rep ? r->GetRepeatedDouble(m, f, i) : r->GetDouble(m, f));
                return true;
            case FieldDescriptor::CPPTYPE_FLOAT:
                lua_pushnumber(m_L, rep ? r->GetRepeatedFloat(m, f, i) : r->GetFloat(m, f));
                return true;
            case FieldDescriptor::CPPTYPE_BOOL:
                lua_pushboolean(m_L, (rep ? r->GetRepeatedBool(m, f, i) : r->GetBool(m, f)) ? 1 : 0);
                return true;
            case FieldDescriptor::CPPTYPE_ENUM:
                lua_pushnumber(m_L, rep ? r->GetRepeatedEnumValue(m, f, i) : r->GetEnumValue(m, f));
                return true;
            case FieldDescriptor::CPPTYPE_STRING: {
                std::string scratch;
                const std::string& v = rep ? r->GetRepeatedStringReference(m, f, i, &scratch)
                                           : r->GetStringReference(m, f, &scratch);
                lua_pushlstring(m_L, v.data(), v.size());
                return true;
            }
            case FieldDescriptor::CPPTYPE_MESSAGE:
                return push(rep ? r->GetRepeatedMessage(m, f, i) : r->GetMessage(m, f), depth + 1);
        }
        m_error = "unsupported field type";
        return false;
    }

    lua_State* m_L;
    std::string m_error;
};

int failure(lua_State* L, const std::string& message) {
    lua_pushnil(L);
    lua_pushlstring(L, message.data(), message.size());
    return 2;
}

int encode(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) {
        return failure(L, "pb.encode: the type name is a string");
    }
    const std::string typeName = lua_tostring(L, 1);
    const Descriptor* type = findType(typeName.c_str());
    if (type == nullptr) {
        return failure(L, "pb.encode: unknown type " + typeName);
    }
    std::unique_ptr<Message> message = newMessage(type);
    if (message == nullptr) {
        return failure(L, "pb.encode: no class for " + typeName);
    }
    {
        Encoder encoder(L);
        const int top = lua_gettop(L);
        const bool ok = encoder.fill(message.get(), 2, 0);
        lua_settop(L, top);
        if (!ok) {
            return failure(L, "pb.encode " + typeName + ": " + encoder.error());
        }
    }
    if (!message->IsInitialized()) {
        return failure(L, "pb.encode " + typeName + ": missing required field(s) " +
                              message->InitializationErrorString());
    }
    std::string bytes;
    if (!message->SerializeToString(&bytes)) {
        return failure(L, "pb.encode " + typeName + ": not serialised");
    }
    lua_pushlstring(L, bytes.data(), bytes.size());
    return 1;
}

int decode(lua_State* L) {
    if (lua_type(L, 1) != LUA_TSTRING) {
        return failure(L, "pb.decode: the type name is a string");
    }
    const std::string typeName = lua_tostring(L, 1);
    if (lua_type(L, 2) != LUA_TSTRING) {
        return failure(L, "pb.decode " + typeName + ": bytes are a string");
    }
    const Descriptor* type = findType(typeName.c_str());
    if (type == nullptr) {
        return failure(L, "pb.decode: unknown type " + typeName);
    }
    std::unique_ptr<Message> message = newMessage(type);
    if (message == nullptr) {
        return failure(L, "pb.decode: no class for " + typeName);
    }
    size_t length = 0;
    const char* bytes = lua_tolstring(L, 2, &length);
    if (length > static_cast<size_t>(INT_MAX) ||
        !message->ParsePartialFromArray(bytes, static_cast<int>(length))) {
        return failure(L, "pb.decode " + typeName + ": bytes do not parse");
    }
    if (!message->IsInitialized()) {
        return failure(L, "pb.decode " + typeName + ": missing required field(s) " +
                              message->InitializationErrorString());
    }
    Decoder decoder(L);
    if (!decoder.push(*message, 0)) {
        return failure(L, "pb.decode " + typeName + ": " + decoder.error());
    }
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"encode", encode},
    {"decode", decode},
    {nullptr, nullptr},
};

}  // namespace

extern "C" int luaopen_pb(lua_State* L) {
    luaL_register(L, "pb", kFunctions);
    return 1;
}
