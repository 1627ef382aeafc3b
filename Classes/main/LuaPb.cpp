/*
 * Converts Lua tables to serialised protobuf bytes and back by walking message descriptors at run
 * time, so no message type needs code of its own here. luaopen_pb makes encode and decode closures
 * over one cache table, and both look up the message's prototype there before creating a fresh
 * message. encode has an Encoder fill that message from the table, checks its required fields and
 * serialises it; decode parses, checks the same and has a Decoder push it as a table. Both walkers
 * recurse once per nested message and report failure as false plus a stored text, which failure()
 * turns into nil and a message for the script.
 */
#include "LuaPb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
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

// The module's functions share one cache table as their upvalue: a type's
// name -> its prototype (light userdata), and a type's descriptor -> the
// array of its field names as Lua strings. Both fill on first use, only with
// types of the generated pool, so the table is bounded by the schemas.
int cacheIndex() {
    // This pseudo-index means the first upvalue of the C function now running, so it works only
    // inside closures that luaopen_pb made with the cache. It does not shift as the stack grows,
    // so Decoder can keep it as a plain number.
    return lua_upvalueindex(1);
}

// The prototype of the message type named by the string at `name`; null
// with `*known` false for a name the pool lacks, with `*known` true for a
// type without a generated class.
const Message* prototypeFor(lua_State* L, int name, bool* known) {
    // lua_rawget replaces the key with the value found, so a copy of the name is used and the
    // argument itself stays in its slot.
    lua_pushvalue(L, name);
    lua_rawget(L, cacheIndex());
    // A name not yet cached reads as nil, for which lua_touserdata gives null, so one null test
    // tells a miss from a hit. Names are string keys and descriptors are light userdata keys, so
    // the two kinds of entry cannot collide.
    const Message* cached = static_cast<const Message*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    *known = true;
    if (cached != nullptr) {
        return cached;
    }
    size_t length = 0;
    const char* text = lua_tolstring(L, name, &length);
    const Descriptor* type =
        DescriptorPool::generated_pool()->FindMessageTypeByName(std::string(text, length));
    // Nothing is stored for an unknown name: the pool is asked again next time, and wrong names
    // from a script do not grow the cache.
    if (type == nullptr) {
        *known = false;
        return nullptr;
    }
    // The factory owns the prototype and keeps it for the life of the process, so the bare pointer
    // cached below stays valid and must not be deleted.
    const Message* prototype = MessageFactory::generated_factory()->GetPrototype(type);
    if (prototype == nullptr) {
        return nullptr;
    }
    lua_pushvalue(L, name);
    lua_pushlightuserdata(L, const_cast<Message*>(prototype));
    lua_rawset(L, cacheIndex());
    return prototype;
}

// ---- encode: Lua table -> message ---------------------------------------------

class Encoder {
  public:
    explicit Encoder(lua_State* L) : m_L(L) {}

    // Meaningful only after fill has returned false; it is empty until then.
    const std::string& error() const { return m_error; }

    // Fills `message` from the table at `index` (absolute).
    bool fill(Message* message, int index, int depth) {
        // The top message has depth 0, so depth 64 still passes and 65 fails. A table with t.child
        // = t therefore ends here instead of recursing without end.
        if (depth > kMaxDepth) {
            return fail("nesting deeper than 64");
        }
        if (lua_type(m_L, index) != LUA_TTABLE) {
            return fail(std::string("table expected, got ") + luaL_typename(m_L, index));
        }
        // A level holds at most four slots of its own: the key and value here, and another key and
        // value while setRepeated checks an array. They stay occupied during recursion, so each
        // level must reserve its own.
        if (lua_checkstack(m_L, 4) == 0) {
            return fail("Lua stack exhausted");
        }
        const Descriptor* type = message->GetDescriptor();
        // A nil key starts the traversal. Each lua_next takes the previous key from the top, so a
        // finished round pops the value and leaves the key.
        lua_pushnil(m_L);
        while (lua_next(m_L, index) != 0) {
            // key at -2, value at -1
            if (lua_type(m_L, -2) != LUA_TSTRING) {
                const std::string kind = luaL_typename(m_L, -2);
                lua_pop(m_L, 2);
                return fail("field names are strings, got a " + kind + " of " + type->full_name());
            }
            size_t length = 0;
            // Only keys that are already strings get here. On a number key lua_tolstring would
            // change the key in place and confuse the next lua_next.
            const char* key = lua_tolstring(m_L, -2, &length);
            const std::string name(key, length);
            const FieldDescriptor* field = type->FindFieldByName(name);
            if (field == nullptr) {
                lua_pop(m_L, 2);
                return fail("unknown field '" + name + "' of " + type->full_name());
            }
            // The name goes on the path before the value is looked at, so a failure at any depth
            // below can report the whole route to it.
            m_path.push_back(name);
            // An absolute index is taken because the calls below push values, which would make -1
            // point at something else.
            const int value = lua_gettop(m_L);
            const bool ok = field->is_repeated() ? setRepeated(message, field, value, depth)
                                                 : setOne(message, field, value, depth, false);
            if (!ok) {
                // Removes both key and value, since the traversal ends here and the caller expects
                // the stack as it was.
                lua_pop(m_L, 2);
                return false;
            }
            m_path.pop_back();
            lua_pop(m_L, 1);
        }
        return true;
    }

    // Returns false in every case, so callers can write "return fail(...)". Only the first reason
    // is kept. Path parts are joined with dots except before an index: for the table {units = {{hp
    // = "x"}}} with a numeric hp, the parts units, [1] and hp give "field 'units[1].hp': number
    // expected, got string".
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
    // Works in two passes: the first proves that the keys are exactly 1 to n, the second adds the
    // elements in that order. The order of lua_next is unspecified, so adding during the first
    // pass could shuffle the field.
    bool setRepeated(Message* message, const FieldDescriptor* field, int index, int depth) {
        if (lua_type(m_L, index) != LUA_TTABLE) {
            return fail(std::string("array expected, got ") + luaL_typename(m_L, index));
        }
        // With holes, Lua may report any border as the length. For keys 1, 2 and 4 it may be 2,
        // and then key 4 is out of range, or 4, and then only three keys are counted; both are
        // refused.
        const size_t count = lua_objlen(m_L, index);
        // Every key must be one of 1..count: no holes, no other keys.
        size_t keys = 0;
        lua_pushnil(m_L);
        while (lua_next(m_L, index) != 0) {
            // The value is not needed for the check. Popping it leaves the key on top, both for
            // the tests below and for the next lua_next.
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
        // Table keys are distinct, and each one passed as a whole number from 1 to count, so equal
        // totals mean that none is missing. An empty table passes with 0 and 0 and adds nothing to
        // the field.
        if (keys != count) {
            return fail("an array has only the keys 1 to n, without holes");
        }
        for (size_t i = 1; i <= count; ++i) {
            // Reads the stored element without metamethods, as lua_next and lua_objlen do, so both
            // passes see the same contents even for a table with a metatable.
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

    // Accepts a whole number from low to high, both ends included, and writes *out only on
    // success. Number-like strings are refused.
    bool integral(int index, double low, double high, double* out) {
        if (lua_type(m_L, index) != LUA_TNUMBER) {
            return fail(std::string("number expected, got ") + luaL_typename(m_L, index));
        }
        const double v = lua_tonumber(m_L, index);
        // NaN differs from itself and so fails here. An infinity equals its own floor and passes,
        // but the range test below refuses it.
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
        // Text is the way to pass values that a double cannot hold exactly: 9007199254740993
        // written as a Lua number would already have been rounded before it arrived here.
        if (lua_type(m_L, index) == LUA_TSTRING) {
            size_t length = 0;
            const char* text = lua_tolstring(m_L, index, &length);
            const std::string digits(text, length);
            // Skips one leading minus, for signed fields only. An empty text or a lone "-" then
            // has size equal to start and is refused. The digit test also rejects the leading
            // spaces and plus sign that strtoll would accept, and embedded zero bytes. The longest
            // valid values have 20 characters, so the limit of 21 shuts out none unless it is
            // padded with zeros.
            const size_t start = (isSigned && !digits.empty() && digits[0] == '-') ? 1 : 0;
            if (digits.size() == start || digits.size() > 21 ||
                digits.find_first_not_of("0123456789", start) != std::string::npos) {
                return fail("decimal integer text expected");
            }
            // strtoll and strtoull set errno on overflow but do not clear it on success, so an old
            // ERANGE would otherwise look like a failure of this text.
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

    // A 64-bit field's value (see int64Value).
    bool set64(Message* message, const FieldDescriptor* field, int index, bool add) {
        const Reflection* r = message->GetReflection();
        const bool isSigned = field->cpp_type() == FieldDescriptor::CPPTYPE_INT64;
        int64_t s = 0;
        uint64_t u = 0;
        if (!int64Value(index, isSigned, &s, &u)) {
            return false;
        }
        // Only the variable that matches the field's signedness is read; for a text value
        // int64Value has set just that one.
        if (isSigned) {
            add ? r->AddInt64(message, field, s) : r->SetInt64(message, field, s);
        } else {
            add ? r->AddUInt64(message, field, u) : r->SetUInt64(message, field, u);
        }
        return true;
    }

    // A double or float field's value; a finite number beyond the float
    // range fails rather than becoming infinite.
    bool setReal(Message* message, const FieldDescriptor* field, int index, bool add) {
        const Reflection* r = message->GetReflection();
        if (lua_type(m_L, index) != LUA_TNUMBER) {
            return fail(std::string("number expected, got ") + luaL_typename(m_L, index));
        }
        const double d = lua_tonumber(m_L, index);
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE) {
            add ? r->AddDouble(message, field, d) : r->SetDouble(message, field, d);
            return true;
        }
        // Infinities and NaN pass on purpose, as a float can hold them. A finite 1e39 is above
        // FLT_MAX, about 3.4e38, and is refused.
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) {
            return fail("number out of float range");
        }
        // The value is rounded to the nearest float, so 0.1 comes back from decode as about
        // 0.10000000149.
        const float f = static_cast<float>(d);
        add ? r->AddFloat(message, field, f) : r->SetFloat(message, field, f);
        return true;
    }

    // The enum value a name or a number stands for; null (and the failure
    // noted) when the enum has none.
    const EnumValueDescriptor* enumValue(const FieldDescriptor* field, int index) {
        const EnumValueDescriptor* value = nullptr;
        // The exact type is tested because lua_isstring is also true for numbers, and the number 3
        // would then be looked up as the name "3".
        if (lua_type(m_L, index) == LUA_TSTRING) {
            value = field->enum_type()->FindValueByName(lua_tostring(m_L, index));
            if (value == nullptr) {
                // The result of fail is not needed here: the null returned below tells the caller,
                // and the text is already stored.
                fail(std::string("no value '") + lua_tostring(m_L, index) + "' in " +
                     field->enum_type()->full_name());
            }
            return value;
        }
        double v = 0;
        if (!integral(index, INT32_MIN, INT32_MAX, &v)) {
            return nullptr;
        }
        // The cast is exact, since integral has limited v to whole numbers in the int32 range.
        // Only numbers declared in the enum are accepted.
        value = field->enum_type()->FindValueByNumber(static_cast<int>(v));
        if (value == nullptr) {
            fail("no value " + std::to_string(static_cast<int>(v)) + " in " +
                 field->enum_type()->full_name());
        }
        return value;
    }

    // Sets a singular field, or appends one element to a repeated field when add is true. add must
    // match the kind of field, because reflection aborts on a Set call for a repeated field or an
    // Add call for a singular one. For message fields it calls back into fill, and that pair forms
    // the recursion.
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
            case FieldDescriptor::CPPTYPE_UINT64:
                return set64(message, field, index, add);
            case FieldDescriptor::CPPTYPE_DOUBLE:
            case FieldDescriptor::CPPTYPE_FLOAT:
                return setReal(message, field, index, add);
            case FieldDescriptor::CPPTYPE_BOOL:
                // Only real booleans are taken. In Lua 0 counts as true, so lua_toboolean alone
                // would turn a script's 0 into true.
                if (lua_type(m_L, index) != LUA_TBOOLEAN) {
                    return fail(std::string("boolean expected, got ") + luaL_typename(m_L, index));
                }
                add ? r->AddBool(message, field, lua_toboolean(m_L, index) != 0)
                    : r->SetBool(message, field, lua_toboolean(m_L, index) != 0);
                return true;
            case FieldDescriptor::CPPTYPE_ENUM: {
                const EnumValueDescriptor* value = enumValue(field, index);
                if (value == nullptr) {
                    return false;
                }
                add ? r->AddEnum(message, field, value) : r->SetEnum(message, field, value);
                return true;
            }
            case FieldDescriptor::CPPTYPE_STRING: {
                // This case serves both string and bytes fields. A number is refused, although
                // lua_tolstring would convert it, and would change the value inside the script's
                // table slot copy as well.
                if (lua_type(m_L, index) != LUA_TSTRING) {
                    return fail(std::string("string expected, got ") + luaL_typename(m_L, index));
                }
                size_t length = 0;
                const char* bytes = lua_tolstring(m_L, index, &length);
                // The copy uses the explicit length, so zero bytes inside the string are kept.
                std::string value(bytes, length);
                add ? r->AddString(message, field, std::move(value))
                    : r->SetString(message, field, std::move(value));
                return true;
            }
            case FieldDescriptor::CPPTYPE_MESSAGE: {
                // The parent message owns the new sub-message and counts it as present from this
                // moment, so an empty Lua table encodes as a present but empty message. If fill
                // then fails, the half-filled tree is dropped together with the top message in
                // encode.
                Message* sub = add ? r->AddMessage(message, field) : r->MutableMessage(message, field);
                return fill(sub, index, depth + 1);
            }
        }
        return fail("unsupported field type");
    }

    lua_State* m_L;
    // The route from the top table to the value being set. Parts are popped only after success, so
    // an Encoder that has failed is not fit for another fill.
    std::vector<std::string> m_path;
    std::string m_error;
};

// ---- decode: message -> Lua table ---------------------------------------------

class Decoder {
  public:
    // `cache` is where the module's cache table stays (its upvalue): a
    // type's field names become Lua strings once per state, not per field.
    Decoder(lua_State* L, int cache) : m_L(L), m_cache(cache) {}
    const std::string& error() const { return m_error; }

    // Pushes the message as a table; on failure pushes nothing.
    bool push(const Message& message, int depth) {
        if (depth > kMaxDepth) {
            m_error = "nesting deeper than 64";
            return false;
        }
        // The table, the names, a key, an array and one element.
        if (lua_checkstack(m_L, 6) == 0) {
            m_error = "Lua stack exhausted";
            return false;
        }
        const Reflection* r = message.GetReflection();
        // Makes room for this depth before the list is used; deeper levels may enlarge the outer
        // vector later and move its elements.
        if (m_fields.size() <= static_cast<size_t>(depth)) {
            m_fields.resize(static_cast<size_t>(depth) + 1);
        }
        const size_t level = static_cast<size_t>(depth);
        // Clearing keeps the storage, so the elements of an array, which share one depth, reuse a
        // single list in turn. Nested messages write only to deeper lists and leave this one
        // intact.
        m_fields[level].clear();
        // Only present fields are listed. Unset fields, empty repeated fields and, for fields
        // without presence tracking, values equal to the default are left out, so the script reads
        // nil for them.
        r->ListFields(message, &m_fields[level]);
        const size_t count = m_fields[level].size();
        lua_createtable(m_L, 0, static_cast<int>(count));
        const int table = lua_gettop(m_L);
        // Pushes exactly one value, which is why the names are found at table + 1.
        pushFieldNames(message.GetDescriptor());
        const int names = table + 1;
        // Walked by index: a nested message may grow `m_fields`.
        for (size_t k = 0; k < count; ++k) {
            const FieldDescriptor* field = m_fields[level][k];
            if (field->is_extension()) {  // not among the type's own fields
                pushText(field->name());
            } else {
                // Pushes the ready-made Lua string as the key. Field indexes start at 0 and the
                // array at 1, so the field with index 0 has its name in slot 1.
                lua_rawgeti(m_L, names, field->index() + 1);
            }
            const bool ok = field->is_repeated() ? pushArray(message, *r, field, depth)
                                                 : pushSingle(message, *r, field, depth);
            if (!ok) {
                // Drops the table, the names, the key and any half-built array above them, so
                // pushArray and pushSingle may return false without tidying the stack.
                lua_settop(m_L, table - 1);
                return false;
            }
            lua_rawset(m_L, table);
        }
        lua_pop(m_L, 1);  // the names
        return true;
    }

  private:
    // Pushes the array of the type's field names by field index, made on the
    // type's first decode.
    void pushFieldNames(const Descriptor* type) {
        // The descriptor's address serves as the key; descriptors of the generated pool stay in
        // place for the life of the process.
        lua_pushlightuserdata(m_L, const_cast<Descriptor*>(type));
        lua_rawget(m_L, m_cache);
        if (!lua_isnil(m_L, -1)) {
            return;
        }
        lua_pop(m_L, 1);
        lua_createtable(m_L, type->field_count(), 0);
        for (int i = 0; i < type->field_count(); ++i) {
            const std::string& name = type->field(i)->name();
            lua_pushlstring(m_L, name.data(), name.size());
            lua_rawseti(m_L, -2, i + 1);
        }
        lua_pushlightuserdata(m_L, const_cast<Descriptor*>(type));
        // Stores a copy of the reference, so the new array itself is still on top for the caller,
        // just as after a cache hit.
        lua_pushvalue(m_L, -2);
        lua_rawset(m_L, m_cache);
    }

    // The Lua type depends on the value: 9007199254740992 is pushed as a number, 9007199254740993
    // as a string of digits. Scripts must expect both, and encode accepts both for the same field.
    void pushUnsigned64(uint64_t v) {
        if (v <= (uint64_t{1} << 53)) {
            lua_pushnumber(m_L, static_cast<double>(v));
            return;
        }
        char text[24];
        // to_chars writes no terminating zero, so the length comes from the end pointer. At most
        // 20 characters are written, which fit in the 24.
        const auto end = std::to_chars(text, text + sizeof text, v).ptr;
        lua_pushlstring(m_L, text, static_cast<size_t>(end - text));
    }

    void pushSigned64(int64_t v) {
        // The magnitude is worked out in unsigned arithmetic because negating the smallest int64
        // would overflow. For -5 the complement is 4 and adding 1 gives 5; for the smallest value
        // the result is 2^63, which goes out as text.
        const uint64_t magnitude = v < 0 ? (~static_cast<uint64_t>(v) + 1) : static_cast<uint64_t>(v);
        if (magnitude <= (uint64_t{1} << 53)) {
            lua_pushnumber(m_L, static_cast<double>(v));
            return;
        }
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, v).ptr;
        lua_pushlstring(m_L, text, static_cast<size_t>(end - text));
    }

    void pushText(const std::string& v) { lua_pushlstring(m_L, v.data(), v.size()); }

    // The elements of a repeated number field, read through one view of
    // the field rather than one reflection call each.
    template <typename T, typename Push>
    void pushNumbers(const Message& m, const Reflection& r, const FieldDescriptor* f, Push push) {
        // T must be the C++ type of the field, or protobuf aborts; enum fields may be read as
        // int32_t. The push callable must leave exactly one value, which lua_rawseti then takes.
        const google::protobuf::RepeatedFieldRef<T> values = r.GetRepeatedFieldRef<T>(m, f);
        const int count = values.size();
        lua_createtable(m_L, count, 0);
        for (int i = 0; i < count; ++i) {
            push(values.Get(i));
            lua_rawseti(m_L, -2, i + 1);
        }
    }

    // Leaves one array on the stack when it returns true. After a failed element the unfinished
    // array remains there, and push removes it.
    bool pushArray(const Message& m, const Reflection& r, const FieldDescriptor* f, int depth) {
        // Used for the types whose values all fit a double exactly: 32-bit integers, enums, float
        // and double. The 64-bit types need their own functions, which can switch to text.
        const auto number = [this](double v) { lua_pushnumber(m_L, v); };
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
            case FieldDescriptor::CPPTYPE_ENUM:
                pushNumbers<int32_t>(m, r, f, number);
                return true;
            case FieldDescriptor::CPPTYPE_UINT32:
                pushNumbers<uint32_t>(m, r, f, number);
                return true;
            case FieldDescriptor::CPPTYPE_INT64:
                pushNumbers<int64_t>(m, r, f, [this](int64_t v) { pushSigned64(v); });
                return true;
            case FieldDescriptor::CPPTYPE_UINT64:
                pushNumbers<uint64_t>(m, r, f, [this](uint64_t v) { pushUnsigned64(v); });
                return true;
            case FieldDescriptor::CPPTYPE_DOUBLE:
                pushNumbers<double>(m, r, f, number);
                return true;
            case FieldDescriptor::CPPTYPE_FLOAT:
                pushNumbers<float>(m, r, f, number);
                return true;
            case FieldDescriptor::CPPTYPE_BOOL:
                pushNumbers<bool>(m, r, f, [this](bool v) { lua_pushboolean(m_L, v ? 1 : 0); });
                return true;
            case FieldDescriptor::CPPTYPE_STRING: {
                const int count = r.FieldSize(m, f);
                lua_createtable(m_L, count, 0);
                // The reference returned below points either into the message or to this string,
                // so it has to outlive each pushText. Lua makes its own copy, so one scratch
                // serves the whole loop.
                std::string scratch;
                for (int i = 0; i < count; ++i) {
                    pushText(r.GetRepeatedStringReference(m, f, i, &scratch));
                    lua_rawseti(m_L, -2, i + 1);
                }
                return true;
            }
            case FieldDescriptor::CPPTYPE_MESSAGE: {
                const int count = r.FieldSize(m, f);
                lua_createtable(m_L, count, 0);
                for (int i = 0; i < count; ++i) {
                    if (!push(r.GetRepeatedMessage(m, f, i), depth + 1)) {
                        return false;
                    }
                    lua_rawseti(m_L, -2, i + 1);
                }
                return true;
            }
        }
        m_error = "unsupported field type";
        return false;
    }

    // Leaves exactly one value on the stack when it returns true; push stores it under the field
    // name already lying beneath it.
    bool pushSingle(const Message& m, const Reflection& r, const FieldDescriptor* f, int depth) {
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                lua_pushnumber(m_L, r.GetInt32(m, f));
                return true;
            case FieldDescriptor::CPPTYPE_UINT32:
                lua_pushnumber(m_L, r.GetUInt32(m, f));
                return true;
            case FieldDescriptor::CPPTYPE_INT64:
                pushSigned64(r.GetInt64(m, f));
                return true;
            case FieldDescriptor::CPPTYPE_UINT64:
                pushUnsigned64(r.GetUInt64(m, f));
                return true;
            case FieldDescriptor::CPPTYPE_DOUBLE:
                lua_pushnumber(m_L, r.GetDouble(m, f));
                return true;
            case FieldDescriptor::CPPTYPE_FLOAT:
                lua_pushnumber(m_L, r.GetFloat(m, f));
                return true;
            case FieldDescriptor::CPPTYPE_BOOL:
                lua_pushboolean(m_L, r.GetBool(m, f) ? 1 : 0);
                return true;
            case FieldDescriptor::CPPTYPE_ENUM:
                // Gives the plain number, even when the message holds one that the enum does not
                // declare.
                lua_pushnumber(m_L, r.GetEnumValue(m, f));
                return true;
            case FieldDescriptor::CPPTYPE_STRING: {
                std::string scratch;
                pushText(r.GetStringReference(m, f, &scratch));
                return true;
            }
            case FieldDescriptor::CPPTYPE_MESSAGE:
                return push(r.GetMessage(m, f), depth + 1);
        }
        m_error = "unsupported field type";
        return false;
    }

    lua_State* m_L;
    // Where the cache lies, as given by cacheIndex(). It refers to the running C function, so a
    // Decoder must not outlive the call that made it.
    int m_cache;
    // One list of present fields per depth, reused across the messages of
    // that depth.
    std::vector<std::vector<const FieldDescriptor*>> m_fields;
    std::string m_error;
};

// Returns the number of results. Lua takes the top two values as the results and discards
// everything below them, so callers need not clean the stack first.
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
    bool known = false;
    const Message* prototype = prototypeFor(L, 1, &known);
    if (prototype == nullptr) {
        return failure(L, (known ? "pb.encode: no class for " : "pb.encode: unknown type ") + typeName);
    }
    // New() hands over a fresh, empty message that the caller owns; the shared prototype itself is
    // never filled.
    std::unique_ptr<Message> message(prototype->New());
    {
        Encoder encoder(L);
        const int top = lua_gettop(L);
        // When the script passes no second argument, index 2 lies above the stack top and fill
        // answers "table expected, got no value".
        const bool ok = encoder.fill(message.get(), 2, 0);
        lua_settop(L, top);
        if (!ok) {
            return failure(L, "pb.encode " + typeName + ": " + encoder.error());
        }
    }
    // Tested before serialising so that the script gets the names of the missing fields;
    // protobuf's own check in SerializeToString is for programming errors and may abort a debug
    // build.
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
    // The name is copied into messages only on failure.
    const char* typeName = lua_tostring(L, 1);
    if (lua_type(L, 2) != LUA_TSTRING) {
        return failure(L, std::string("pb.decode ") + typeName + ": bytes are a string");
    }
    bool known = false;
    const Message* prototype = prototypeFor(L, 1, &known);
    if (prototype == nullptr) {
        return failure(
            L, (known ? "pb.decode: no class for " : "pb.decode: unknown type ") + std::string(typeName));
    }
    std::unique_ptr<Message> message(prototype->New());
    size_t length = 0;
    const char* bytes = lua_tolstring(L, 2, &length);
    // The parser takes an int length, so a longer string is refused before the cast. The partial
    // variant accepts messages with missing required fields, which leaves bad bytes and missing
    // fields as two separate errors. An empty string parses as a message with nothing set.
    if (length > static_cast<size_t>(INT_MAX) ||
        !message->ParsePartialFromArray(bytes, static_cast<int>(length))) {
        return failure(L, std::string("pb.decode ") + typeName + ": bytes do not parse");
    }
    if (!message->IsInitialized()) {
        return failure(L, std::string("pb.decode ") + typeName + ": missing required field(s) " +
                              message->InitializationErrorString());
    }
    Decoder decoder(L, cacheIndex());
    // On success the finished table is the one value added on top, which makes it the single
    // result.
    if (!decoder.push(*message, 0)) {
        return failure(L, std::string("pb.decode ") + typeName + ": " + decoder.error());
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
    // The list is empty because luaL_register makes functions without upvalues, while encode and
    // decode need the cache as theirs; the loop below adds them by hand.
    const luaL_Reg none[] = {{nullptr, nullptr}};
    luaL_register(L, "pb", none);  // the module table, also the global "pb"
    lua_newtable(L);               // the shared cache
    for (const luaL_Reg& function : kFunctions) {
        if (function.name == nullptr) {
            break;
        }
        // Copies the reference, not the table, so both closures share one cache. lua_pushcclosure
        // takes this copy and leaves the closure on top, with the cache at -2 and the module at
        // -3.
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, function.func, 1);
        lua_setfield(L, -3, function.name);
    }
    // Takes the cache off the stack, leaving the module as the result. The closures keep the cache
    // alive from here on.
    lua_pop(L, 1);
    return 1;
}
