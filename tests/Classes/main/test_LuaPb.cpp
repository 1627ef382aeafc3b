/*
 * Tests the Lua module pb, whose decode turns protobuf bytes into a Lua table and whose encode
 * turns a table back into bytes. Each test runs a short Lua chunk through run(), which passes
 * binary input in as a global and brings the first result back as a string, with prefixes that
 * mark nil answers and Lua errors. The main test fills the message types of the schema folders by
 * reflection and demands identical bytes after a round trip. The others cover 64-bit numbers,
 * refusal messages, absent and unknown fields, and the independence of decoded tables.
 */
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "LuaPb.h"
#include "support/ProtoReflect.h"

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;

namespace {

// Each test has its own Lua state with the standard libraries and pb, so globals set by one chunk
// cannot reach another test.
class LuaPbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
        // The module is opened by hand and its results are dropped, so the chunks depend on it
        // setting the global pb.
        lua_pushcfunction(L, luaopen_pb);
        lua_call(L, 0, 0);
    }
    void TearDown() override { lua_close(L); }

    // Runs `code` with `bytes` as the global `input`; answers the chunk's
    // first result as text ("nil: <message>" when it answers nil, message).
    std::string run(const std::string& code, const std::string& bytes = std::string()) {
        // Passing the length keeps zero bytes in the input, which binary messages often contain.
        lua_pushlstring(L, bytes.data(), bytes.size());
        lua_setglobal(L, "input");
        // A syntax error and a runtime error both leave their message on top of the stack, so one
        // branch serves both. On success Lua pads to exactly two results, which makes -2 the first
        // result even if the chunk returns only one.
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 2, 0) != 0) {
            std::string error = lua_tostring(L, -1);
            lua_settop(L, 0);
            return "error: " + error;
        }
        std::string out;
        if (lua_isnil(L, -2)) {
            out = std::string("nil: ") + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no message)");
        } else {
            size_t length = 0;
            // Numbers are converted to text here, while a boolean or a table gives null and ends
            // as the 10 characters of "(not text)".
            const char* text = lua_tolstring(L, -2, &length);
            out.assign(text != nullptr ? text : "(not text)", text != nullptr ? length : 10);
        }
        // Clearing the stack comes last, since text points into a string that the stack keeps
        // alive.
        lua_settop(L, 0);
        return out;
    }

    lua_State* L = nullptr;
};

// Gives a repeatable value for a field. The serial and copy numbers are mixed into n, so
// neighbouring fields and repeated entries differ, and a swap between them changes the bytes.
ZovTest::FieldValue sample(const FieldDescriptor* f, int copy, int serial) {
    const uint64_t n = static_cast<uint64_t>(serial) * 3 + static_cast<uint64_t>(copy);
    switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_UINT32:
            // The result lies between 4294967000 and 4294967199, which fits 32 unsigned bits but
            // would turn negative if handled as a signed int.
            return 4294967000u + static_cast<uint32_t>(n % 200);
        case FieldDescriptor::CPPTYPE_INT32:
            // Never zero: n = 0 gives -1, so the sign is always tested.
            return -static_cast<int32_t>(n) - 1;
        case FieldDescriptor::CPPTYPE_UINT64:
            // Alternately within and beyond what a Lua number holds exactly.
            return (serial % 2 == 0) ? (uint64_t{1} << 63) + n : (uint64_t{1} << 40) + n;
        case FieldDescriptor::CPPTYPE_INT64:
            // Even serials sit near the lowest 64-bit value, far outside the exact range of a Lua
            // number; odd ones are small negatives.
            return (serial % 2 == 0) ? INT64_MIN + static_cast<int64_t>(n) : -static_cast<int64_t>(n) - 5;
        case FieldDescriptor::CPPTYPE_BOOL:
            return copy == 0;
        case FieldDescriptor::CPPTYPE_FLOAT:
            // 0.1 has no exact binary form, so any detour through shorter decimal text would be
            // likely to change the bytes.
            return 0.1f + static_cast<float>(n);
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return 0.3 + static_cast<double>(n);
        case FieldDescriptor::CPPTYPE_STRING:
            // Any bytes for bytes fields; text fields stay UTF-8, as proto3 demands.
            if (f->type() == FieldDescriptor::TYPE_BYTES) {
                // The explicit length is needed because the text starts with a zero byte, at which
                // a plain C string would end.
                return f->name() + std::string("\0\xff\x80", 3) + std::to_string(copy);
            }
            return f->name() + std::string("\0\xe5\x86\x9b", 4) + std::to_string(copy);
        case FieldDescriptor::CPPTYPE_ENUM: {
            const auto* e = f->enum_type();
            // The remainder keeps the index within the declared values, and the value is taken by
            // position, so gaps in the enum numbers do no harm.
            return e->value(static_cast<int>(n % static_cast<uint64_t>(e->value_count())));
        }
        // A message field has no plain sample, so it leaves the switch and gets the false below.
        case FieldDescriptor::CPPTYPE_MESSAGE:
            break;
    }
    return false;
}

// Lists only the folder itself, not its subfolders, and returns bare file names in no fixed order.
std::vector<std::string> schemaFiles(const char* dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".proto") {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

}  // namespace

TEST_F(LuaPbTest, EveryMessageSurvivesDecodeThenEncodeByteForByte) {
    ZovTest::FillRules rules;
    // Limits the nesting, without which a message type that contains itself would be filled
    // forever.
    rules.maxDepth = 3;
    rules.setEmptyAtMaxDepth = true;
    rules.value = sample;
    size_t types = 0;
    for (const char* dir : {ZOV_PROTO_DIR, ZOV_TBX_DIR}) {
        const std::vector<std::string> files = schemaFiles(dir);
        // An empty folder would otherwise let the test pass without checking a single type.
        ASSERT_FALSE(files.empty()) << dir;
        for (const std::string& name : files) {
            const FileDescriptor* file = ZovTest::fileByName(name);
            ASSERT_NE(nullptr, file) << name;
            std::vector<const Descriptor*> all;
            for (int i = 0; i < file->message_type_count(); ++i) {
                all.push_back(file->message_type(i));
            }
            // The list grows while it is walked, so nested types at any depth are reached in turn.
            // It uses an index because push_back may move the storage and invalidate iterators.
            for (size_t k = 0; k < all.size(); ++k) {
                for (int j = 0; j < all[k]->nested_type_count(); ++j) {
                    all.push_back(all[k]->nested_type(j));
                }
            }
            for (const Descriptor* d : all) {
                const std::string type = d->full_name();
                SCOPED_TRACE(type);
                std::unique_ptr<Message> m = ZovTest::newMessage(type);
                ASSERT_NE(nullptr, m);
                ZovTest::fillByReflection(m.get(), rules);
                const std::string bytes = m->SerializeAsString();
                // If decode refuses the bytes, the chunk passes on nil and the reason, so the
                // comparison fails with that message in its hex text.
                const std::string code = "local t, e = pb.decode('" + type +
                                         "', input)\n"
                                         "if not t then return nil, e end\n"
                                         "return pb.encode('" +
                                         type + "', t)";
                // Both sides are shown as hex, which keeps a mismatch readable where raw bytes
                // would not be.
                EXPECT_EQ(ZovTest::toHex(bytes, ZovTest::HexDigits::Lower),
                          ZovTest::toHex(run(code, bytes), ZovTest::HexDigits::Lower));
                ++types;
            }
        }
    }
    // Catches a run in which the folders were found but gave far fewer types than expected.
    EXPECT_GT(types, 100u);
}

// A Lua number is a double and holds whole numbers exactly up to 2^53 = 9007199254740992. That
// value decodes as a number, while the one above it and the largest unsigned 64-bit value decode
// as text.
TEST_F(LuaPbTest, SixtyFourBitValuesBeyondExactNumbersAreDecimalTexts) {
    std::unique_ptr<Message> m = ZovTest::fromText(
        "massive.RemoveMission", "id: 9007199254740993 id: 9007199254740992 id: 18446744073709551615");
    ASSERT_NE(nullptr, m);
    const std::string bytes = m->SerializeAsString();
    EXPECT_EQ("9007199254740993|number|18446744073709551615",
              run("local t = pb.decode('massive.RemoveMission', input)\n"
                  "return t.id[1] .. '|' .. type(t.id[2]) .. '|' .. t.id[3]",
                  bytes));
    // The way back accepts both forms in one array, texts and a number, and must give the same
    // bytes.
    EXPECT_EQ(ZovTest::toHex(bytes, ZovTest::HexDigits::Lower),
              ZovTest::toHex(run("return pb.encode('massive.RemoveMission',"
                                 " { id = { '9007199254740993', 2^53, '18446744073709551615' } })"),
                             ZovTest::HexDigits::Lower));
}

// A refusal is an ordinary nil plus message, not a raised Lua error. The expected text is only a
// part of the message, so the rest may change freely.
TEST_F(LuaPbTest, RefusalsAnswerNilAndNameTypeAndField) {
    struct Case {
        const char* call;
        const char* message;
    };
    // The double backslashes leave the escape for Lua to read. Among the limits, 2^53 + 2 is a
    // valid double but past the exact range, so it is refused as a number; '18446744073709551616'
    // is one more than 64 unsigned bits hold, and 4294967296 one more than 32 do. Array positions
    // count from 1 in field paths such as id[1], as in Lua, but from 0 in the missing-field lists
    // such as datas[0].id.
    const std::vector<Case> cases = {
        {"pb.encode('no.Such', {})", "unknown type no.Such"},
        {"pb.decode('no.Such', '')", "unknown type no.Such"},
        // A name is taken whole: a zero byte does not cut it to a known type.
        {"pb.decode('massive.RemoveMission\\0x', '')", "unknown type massive.RemoveMission"},
        {"pb.encode('massive.RemoveMission\\0', {})", "unknown type massive.RemoveMission"},
        {"pb.encode(5, {})", "the type name is a string"},
        {"pb.decode('massive.ClientEventLog', {})", "bytes are a string"},
        {"pb.encode('massive.ClientEventLog', 'text')", "table expected"},
        {"pb.encode('massive.ClientEventLog', { datum = 'x' })",
         "pb.encode massive.ClientEventLog: unknown field 'datum' of massive.ClientEventLog"},
        {"pb.encode('massive.ClientEventLog', { [1] = 'x' })", "field names are strings"},
        {"pb.encode('massive.ClientEventLog', { data = 5 })", "field 'data': string expected, got number"},
        {"pb.encode('massive.RemoveMission', { id = { 1.5 } })", "field 'id[1]': integer expected"},
        {"pb.encode('massive.RemoveMission', { id = 7 })", "field 'id': array expected"},
        {"pb.encode('massive.RemoveMission', { id = { 2^53 + 2 } })", "field 'id[1]': integer out of range"},
        {"pb.encode('massive.RemoveMission', { id = { -1 } })", "field 'id[1]': integer out of range"},
        {"pb.encode('massive.RemoveMission', { id = { '12a' } })",
         "field 'id[1]': decimal integer text expected"},
        {"pb.encode('massive.RemoveMission', { id = { '18446744073709551616' } })", "integer out of range"},
        {"pb.encode('massive.RemoveMission', { id = { [1] = 1, [3] = 3 } })", "without holes"},
        {"pb.encode('massive.RemoveMission', { id = { 1, x = 2 } })", "only the keys 1 to n"},
        {"pb.encode('csvrBattle.CSvrCheckInSync', { ret = 4294967296 })",
         "field 'ret': integer out of range"},
        {"pb.encode('csvrBattle.CSvrCheckInSync', { ret = true })",
         "field 'ret': number expected, got boolean"},
        {"pb.encode('csvrBattle.CSvrUserInfo', { user_main_info = { nope = 1 } })",
         "field 'user_main_info': unknown field 'nope'"},
        {"pb.encode('activityconf.activity_main', { datas = { { tbxid = 1 } } })",
         "missing required field(s) datas[0].id"},
        {"pb.decode('massive.ClientEventLog', '\\255\\255\\255')",
         "pb.decode massive.ClientEventLog: bytes do not parse"},
        {"pb.decode('activityconf.activity_main', '\\10\\2\\8\\1')", "missing required field(s) datas[0].id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const std::string answer = run(std::string("return ") + c.call);
        // Requiring the prefix at position 0 also rejects a raised error, which run() would mark
        // with "error: ".
        EXPECT_EQ(0u, answer.find("nil: ")) << answer;
        EXPECT_NE(std::string::npos, answer.find(c.message)) << answer;
    }
}

TEST_F(LuaPbTest, DecodeGivesOnlyTheFieldsPresentAndDropsUnknownOnes) {
    // Field 1 "data", then an unknown field 9 (varint 5).
    const std::string bytes = std::string("\x0a\x02hi\x48\x05", 6);
    // The count of 1 shows that the unknown field left no key behind, not even under its number.
    EXPECT_EQ("hi|1", run("local t = pb.decode('massive.ClientEventLog', input)\n"
                          "local n = 0 for _ in pairs(t) do n = n + 1 end\n"
                          "return t.data .. '|' .. n",
                          bytes));
    // Empty input decodes to an empty table: unset fields stay absent and are not filled with
    // defaults.
    EXPECT_EQ("0", run("local t = pb.decode('csvrBattle.CSvrUserInfo', '')\n"
                       "local n = 0 for _ in pairs(t) do n = n + 1 end return tostring(n)"));
}

TEST_F(LuaPbTest, EachDecodeOfATypeGivesItsOwnTable) {
    // Builds one row with 11 fields set, which is where the counts of 11 below come from. The
    // trailing space lets two rows be joined directly.
    const auto row = [](const std::string& id, const std::string& name) {
        return "datas { tbxid: 1 id: " + id + " name: \"" + name +
               "\" type: 3 day: 4 activityIcon: \"i\" activityIconAn: \"j\" view: 5 plan: 6"
               " server: \"s\" opendate: 7 } ";
    };
    std::unique_ptr<Message> m =
        ZovTest::fromText("activityconf.activity_main", row("10", "first") + row("20", "second"));
    ASSERT_NE(nullptr, m);
    // The second decode of the type, and the second row of each, must not
    // share a table or a key with what the script changed in the first.
    EXPECT_EQ("first|second|20|11|11",
              run("local a = pb.decode('activityconf.activity_main', input)\n"
                  "a.datas[1].name = 'changed'; a.datas[2].id = 0; a.datas[1].extra = 1\n"
                  "local b = pb.decode('activityconf.activity_main', input)\n"
                  "local function count(t) local n = 0 for _ in pairs(t) do n = n + 1 end return n end\n"
                  "return b.datas[1].name .. '|' .. b.datas[2].name .. '|' .. b.datas[2].id ..\n"
                  "  '|' .. count(b.datas[1]) .. '|' .. count(b.datas[2])",
                  m->SerializeAsString()));
}
