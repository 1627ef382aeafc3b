/*
 * Feeds hand-built byte records to the connection and checks both the returned flag and what the
 * handlers logged in g_calls. Two test handlers join the registry through static registrars, and
 * their competing registrations show which one the dispatcher keeps. Routing tests call the parser
 * directly through route(), while the drain tests queue records with put_msg and run them with
 * get_msg. The connection, its dispatchers and the Lua engine are shared by the whole suite, so a
 * test that swaps a handler or a clock has to put it back, while SetUp resets the log and the game
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "CommandTime.h"
#include "GameState.h"
#include "GameTime.h"
#include "MainCmdHandlerRegisterMgr.h"
#include "SessionTestSupport.h"
#include "ShellListener.h"
#include "WorkerThread.h"
#include "engine/lua/LuaEngine.h"
#include "message.pb.h"

using namespace sessiontest;

namespace {

// A record registered by the test handlers below.
#pragma pack(push, 1)
struct stProbe : Cmd::CmdBase<100, 8> {  // 2148
    // Sits at offset 10, right after the packed command header, which makes the whole record 14
    // bytes; the 13-byte case in the routing table is therefore one byte short.
    uint32_t value;
};
struct stCounted : Cmd::CmdBase<101, 8> {  // 2149: a count-prefixed record
    // Ten header bytes plus the two-byte count: a record with no entries at all is still valid,
    // but one of 11 bytes is refused before the handler runs.
    static constexpr uint32_t kMinSize = 12;
    uint16_t count;
    // entries of 4 bytes follow
};
#pragma pack(pop)

// Handlers append here in call order, so comparing the whole vector checks which handler ran, with
// what values, and that no other one ran as well.
std::vector<std::string> g_calls;
uint64_t g_fakeMs = 0;
// Lets a test prove that a code path did not consult the clock at all, which the returned time
// alone could not show.
int g_clockReads = 0;
uint64_t fakeClock() {
    ++g_clockReads;
    return g_fakeMs;
}

// Registered at Atk's place (6): its 2148 is replaced by Property's (11); its 2134
// and 2050 are replaced by the connection's own.
struct EarlyHandler : SubCmdHandler {
    void init() override {
        g_calls.push_back("early.init");
        auto& d = CmdHandler::instance()->cmd_dispatcher();
        // Registers the same id as LateHandler does. The dispatcher keeps one handler per id and
        // the later registration wins, so "early.2148" must not turn up in any expected log.
        d.func_reg<stProbe>([](const stProbe*, uint32_t) {
            g_calls.push_back("early.2148");
            return true;
        });
        d.func_reg<Cmd::stProtoMessage>([](const Cmd::stProtoMessage*, uint32_t) {
            g_calls.push_back("early.2134");
            return true;
        });
        d.func_reg<Cmd::stServerReturnLoginFailedCmd>([](const Cmd::stServerReturnLoginFailedCmd*, uint32_t) {
            g_calls.push_back("early.2050");
            return true;
        });
    }
};
struct LateHandler : SubCmdHandler {
    void init() override {
        g_calls.push_back("late.init");
        auto& d = CmdHandler::instance()->cmd_dispatcher();
        d.func_reg<stProbe>([](const stProbe* cmd, uint32_t) {
            g_calls.push_back("late.2148." + std::to_string(cmd->value));
            if (cmd->value == 60 || cmd->value == 50) {
                // Moving the fake clock inside the handler makes the elapsed time exact: 50 and 60
                // appear as 50 ms and 60 ms of work, and any other value, such as 7, as none.
                g_fakeMs += cmd->value;  // the handler "takes" that long
            }
            return true;
        });
        d.func_reg<stCounted>([](const stCounted* cmd, uint32_t length) {
            // The entry count is limited both by the bytes present and by the record's own count.
            // With 23 bytes and a count of 3, (23 - 12) / 4 gives 2 entries, so the loop stays
            // inside the buffer and the sum is 1 + 2 = 3.
            const uint32_t n = Cmd::wholeEntries(length, 12, 4, cmd->count);
            uint32_t sum = 0;
            for (uint32_t i = 0; i < n; ++i) {
                sum += Cmd::getLE32(cmd, 12 + 4 * i);
            }
            g_calls.push_back("counted." + std::to_string(n) + "." + std::to_string(sum));
            return true;
        });
        CmdHandler::instance()->msg_dispatcher().func_reg<msg::EquipItem>([](const msg::EquipItem& m) {
            g_calls.push_back("EquipItem." + std::to_string(m.cardid()) + "." + std::to_string(m.equipid()));
        });
    }
};
// The late handler is constructed before the early one on purpose of the check below: the run
// order has to come from the place number, not from the order of these two definitions.
CmdHandlerRegistrar<LateHandler> g_late(CmdHandlerMgr::Property + 1, "LateHandler");
CmdHandlerRegistrar<EarlyHandler> g_early(CmdHandlerMgr::Atk + 1, "EarlyHandler");

class CmdHandlerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        MainCmdHandlerRegisterMgr::instance()->reg();
        CmdHandler::instance();
    }
    static void TearDownTestSuite() {
        // The connection passes messages on to Lua, so it is destroyed before the Lua engine.
        Zov::WorkerThread::destroy();
        CmdHandler::destroy();
        engine::LuaEngine::destroyInstance();
    }
    void SetUp() override {
        app::installSessionListener();
        g_calls.clear();
        // Needed before every test, because the login-phase test leaves the state at FlServer,
        // where registered commands do not reach their handlers.
        GameState::set(GameState::Run);
    }
    // Bypasses the queue and returns the parser's verdict. The length passed is the buffer's real
    // size, so a test makes a truncated command simply by shortening the vector.
    bool route(const Bytes& b) {
        return CmdHandler::instance()->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(b.data()),
                                                     static_cast<uint32_t>(b.size()));
    }
    Bytes probe(uint32_t value) {
        Bytes b = headerId(stProbe::ID, sizeof(stProbe));
        Cmd::putLE32(b.data(), 10, value);
        return b;
    }
    Capture capture;
};

}  // namespace

// Pins the full order, since a later handler overrides an earlier one for the same id.
// EarlyHandler must land right after AtkCmdHandler and LateHandler right after PropertyCmdHandler.
TEST_F(CmdHandlerTest, RegistryRunsInFixedOrderWithRobLast) {
    std::vector<std::string> names;
    for (const auto& e : CmdHandlerMgr::instance()->handlers()) {
        names.push_back(e.name);
    }
    const std::vector<std::string> want = {
        "ChatUserCmdHandler", "PvpUserCmdHandler", "RechargeCmdHandler",    "UnitFightCmdHandler",
        "ArmyCmdHandler",     "AtkCmdHandler",     "EarlyHandler",          "CardUser_cmdhandler",
        "CopyCmdHandler",     "FriendCmdHandler",  "Mail_cmdhandler",       "PropertyCmdHandler",
        "LateHandler",        "ProtoCmdHandler",   "TaskControlCmdHandler", "RobUserCmdHandler"};
    EXPECT_EQ(want, names);
    auto& d = CmdHandler::instance()->cmd_dispatcher();
    EXPECT_EQ(d.name(), "cmd_handler");
    EXPECT_EQ(CmdHandler::instance()->msg_dispatcher().name(), "protomsg_handler");
    EXPECT_TRUE(d.has(2135));
    // 47 is the fixed part of a protobuf carrier: 10 header bytes, a 33-byte type name and a
    // 4-byte payload length at offset 43.
    EXPECT_EQ(47u, d.minSize(2134));
    EXPECT_EQ(11u, d.minSize(2050));
}

TEST_F(CmdHandlerTest, RoutingTable) {
    GameTime* time = GameTime::instance();
    struct Case {
        const char* what;
        Bytes cmd;
        bool want;
        std::vector<std::string> calls;
        // True when the command must leave a non-zero heartbeat stamp behind; a refused 2/1 must
        // not renew it.
        bool renewsHeartbeat;
    };
    // The time command is 18 bytes long: the 10-byte header and a 64-bit count of seconds at
    // offset 10. The 17-byte case cuts off the last byte of that number.
    Bytes timeCmd = header(2, 1, 18);
    Cmd::putLE64(timeCmd.data(), 10, 1500000000ull);
    const std::vector<Case> cases = {
        {"id 0 is ignored and counts as handled", headerId(0), true, {}, false},
        {"2/1 sets the clock and answers", timeCmd, true, {}, true},
        {"a short 2/1 is refused", header(2, 1, 17), false, {}, false},
        {"2/2 answers the heartbeat", header(2, 2), true, {}, true},
        {"2050 is dispatched, to the connection's own handler", headerId(2050, 11), true, {}, false},
        {"the later handler's 2148 wins", probe(7), true, {"late.2148.7"}, false},
        {"a 2148 shorter than its record is dropped", headerId(stProbe::ID, 13), false, {}, false},
        {"an unregistered id is dropped", headerId(2001), false, {}, false},
        {"a command shorter than its header is dropped", header(100, 8, 9), false, {}, false},
        {"a one-byte command is dropped", Bytes{100}, false, {}, false},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        // Without this reset the stamp left by an earlier case would make every later one look as
        // if it had renewed the heartbeat.
        time->clearHeartbeat();
        EXPECT_EQ(c.want, route(c.cmd)) << c.what;
        EXPECT_EQ(c.calls, g_calls) << c.what;
        EXPECT_EQ(c.renewsHeartbeat, time->heartbeatStamp() != 0) << c.what;
    }
    // A null pointer is refused whatever length comes with it, and so is a length of 0, even when
    // the pointer leads to a complete command.
    EXPECT_FALSE(CmdHandler::instance()->cmd_msg_parse(nullptr, 10));
    EXPECT_FALSE(
        CmdHandler::instance()->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(probe(1).data()), 0));
}

// In state FlServer a 2148 that has a handler is refused without reaching it, and a 2/2 does not
// renew the heartbeat, although both succeed in state Run.
TEST_F(CmdHandlerTest, LoginPhaseRoutesEverythingToTheLoginParser) {
    GameState::set(GameState::FlServer);
    EXPECT_FALSE(route(probe(3)));
    EXPECT_TRUE(g_calls.empty());
    GameTime::instance()->clearHeartbeat();
    EXPECT_FALSE(route(header(2, 2)));
    EXPECT_EQ(0u, GameTime::instance()->heartbeatStamp());
}

TEST_F(CmdHandlerTest, CountPrefixedRecordsUseOnlyWholeEntries) {
    struct Case {
        uint16_t count;
        size_t length;
        std::string want;
    };
    // The count and the length limit each other: 9 claimed entries in 24 bytes give the 3 that are
    // there (1 + 2 + 3 = 6), one missing byte drops the third entry, and a count of 0 ignores the
    // entries present.
    for (const Case& c : {Case{3, 12 + 12, "counted.3.6"}, Case{9, 12 + 12, "counted.3.6"},
                          Case{3, 12 + 11, "counted.2.3"}, Case{0, 12 + 12, "counted.0.0"}}) {
        Bytes b = headerId(stCounted::ID, 12 + 12);
        // Sets just the low byte of the 16-bit count, so the counts in this table have to stay
        // below 256.
        b[10] = static_cast<uint8_t>(c.count);
        for (uint32_t i = 0; i < 3; ++i) {
            Cmd::putLE32(b.data(), 12 + 4 * i, i + 1);
        }
        // Shortened only after the entries are written: the third one fills bytes 20 to 23 and
        // would run past a 23-byte buffer.
        b.resize(c.length);
        g_calls.clear();
        EXPECT_TRUE(route(b));
        EXPECT_EQ(std::vector<std::string>{c.want}, g_calls) << c.count << "/" << c.length;
    }
    EXPECT_FALSE(route(headerId(stCounted::ID, 11)));
}

// The limit is strict: a command of exactly 50 ms leaves no trace and one of 60 ms leaves one. The
// traced name comes from the command name table, so 2148 appears under the table's name and not as
// stProbe.
TEST_F(CmdHandlerTest, SlowCommandTraceAboveFiftyMilliseconds) {
    CommandTime::setClock(fakeClock);
    g_fakeMs = 1000;
    capture.clear();
    EXPECT_TRUE(route(probe(50)));
    EXPECT_EQ(0u, capture.count("解析指令"));
    EXPECT_TRUE(route(probe(60)));
    EXPECT_EQ(1u, capture.count("解析指令2148[100,8],stNotifyUserOnline 执行时间:60"));
    CommandTime::setClock(nullptr);
    // Ids without an entry in the name table get a fixed text and not a null pointer, so the trace
    // can print the result as it is.
    EXPECT_STREQ("no found message.", cmdName(2000));
    EXPECT_STREQ("no found message.", cmdName(2183));
    EXPECT_STREQ("stRoleCreatedSuccess", cmdName(2245));
}

// Drained from the queue, each command is timed from the end of the one before:
// a slow command is traced with its own time and passes none on to the next.
TEST_F(CmdHandlerTest, SlowCommandTraceInADrainedBatch) {
    CommandTime::setClock(fakeClock);
    g_fakeMs = 1000;
    capture.clear();
    // The fake clock goes 1000, 1050, 1100, 1160, 1160, 1210, so the commands take 50, 50, 60, 0
    // and 50 ms and one trace is due. Timed from the start of the batch, the second command would
    // already count as 100 ms and be traced too.
    for (uint32_t value : {50u, 50u, 60u, 7u, 50u}) {
        const Bytes b = probe(value);
        ASSERT_TRUE(CmdHandler::instance()->put_msg(b.data(), static_cast<uint32_t>(b.size())));
    }
    EXPECT_EQ(5u, CmdHandler::instance()->get_msg());
    CommandTime::setClock(nullptr);
    EXPECT_EQ(1u, capture.count("解析指令"));
    EXPECT_EQ(1u, capture.count("执行时间:60"));
    EXPECT_EQ(5u, g_calls.size());
}

// The drain runs every frame: with nothing queued it reads no clock.
TEST_F(CmdHandlerTest, EmptyDrainReadsNoClock) {
    CommandTime::setClock(fakeClock);
    g_clockReads = 0;
    EXPECT_EQ(0u, CmdHandler::instance()->get_msg());
    // The handlers do not read this clock, so any read counted here would come from the drain
    // itself.
    EXPECT_EQ(0, g_clockReads);
    const Bytes b = probe(60);
    ASSERT_TRUE(CmdHandler::instance()->put_msg(b.data(), static_cast<uint32_t>(b.size())));
    capture.clear();
    EXPECT_EQ(1u, CmdHandler::instance()->get_msg());
    CommandTime::setClock(nullptr);
    EXPECT_EQ(1u, capture.count("执行时间:60"));  // still timed from its start
}

TEST_F(CmdHandlerTest, ProtoCarrierTable) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // The script's onRevProtoMessage is the global function the connection calls. It records name,
    // byte count and bytes, and takeSeen empties the record on reading, so one case cannot leak
    // into the next.
    ASSERT_EQ(0, lua->executeString(
                     "seen = {}\n"
                     "function onRevProtoMessage(name, bytes)\n"
                     "  seen[#seen + 1] = name .. '=' .. string.len(bytes) .. ':' .. bytes\n"
                     "end\n"
                     "function takeSeen() local s = table.concat(seen, '|'); seen = {}; return s end"));
    // Registered twice to show that a duplicate does not deliver the message twice: the expected
    // Lua text holds it once. The null name on the third call must be ignored.
    CmdHandler::instance()->registLuaHandle("msg.EquipItem");
    CmdHandler::instance()->registLuaHandle("msg.EquipItem");
    CmdHandler::instance()->registLuaHandle(nullptr);

    msg::EquipItem item;
    item.set_cardid(7);
    item.set_equipid(9);
    const std::string itemBytes = item.SerializeAsString();

    Bytes longPayload = protoCarrier(item);
    // Claims one byte more than the buffer holds, the smallest overrun the length check has to
    // catch.
    Cmd::putLE32(longPayload.data(), 43, static_cast<uint32_t>(itemBytes.size() + 1));
    // The 33 letters fill the name field completely and leave no room for the NUL that ends a type
    // name.
    Bytes noTerminator = protoCarrier(std::string(33, 'a'), itemBytes);
    const Bytes valid = protoCarrier(item);
    Bytes padded = protoCarrier(item);
    padded.push_back(0);  // a sender's pad after the message is not part of it

    struct Case {
        const char* what;
        Bytes cmd;
        bool want;
        std::string lua;
        std::vector<std::string> calls;
    };
    const std::string luaItem = "msg.EquipItem=" + std::to_string(itemBytes.size()) + ":" + itemBytes;
    // The unparsable case returns false yet still shows up in Lua, because Lua gets the raw bytes
    // before the C++ side tries to parse them. Carriers with a broken length or name reach
    // neither.
    const std::vector<Case> cases = {
        {"valid, registered for Lua and C++", protoCarrier(item), true, luaItem, {"EquipItem.7.9"}},
        {"a trailing pad is ignored", padded, true, luaItem, {"EquipItem.7.9"}},
        {"type without a C++ handler", protoCarrier(msg::SaleItem()), false, "", {}},
        {"unknown type", protoCarrier("msg.NoSuchThing", itemBytes), false, "", {}},
        {"unparsable message",
         protoCarrier("msg.EquipItem", "\xff\xff\xff"),
         false,
         "msg.EquipItem=3:\xff\xff\xff",
         {}},
        {"shorter than 47 bytes", Bytes(valid.begin(), valid.begin() + 46), false, "", {}},
        {"length past the end", longPayload, false, "", {}},
        {"33-byte name without a terminator", noTerminator, false, "", {}},
        {"empty name", protoCarrier("", itemBytes), false, "", {}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        EXPECT_EQ(c.want, route(c.cmd)) << c.what;
        EXPECT_EQ(c.calls, g_calls) << c.what;
        engine::LuaValue seen;
        ASSERT_TRUE(lua->callGlobalFunction("takeSeen", 0, &seen));
        EXPECT_EQ(c.lua, seen.text) << c.what;
    }
}

TEST_F(CmdHandlerTest, LuaGetsTheMessageBeforeTheCppHandler) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    ASSERT_EQ(0, lua->executeString("order = ''\n"
                                    "function onRevProtoMessage(name, bytes) order = order .. 'lua;' end\n"
                                    "function takeOrder() return order end"));
    CmdHandler::instance()->registLuaHandle("msg.EquipItem");
    // Replaces the suite's EquipItem handler with one that writes to the same Lua string as the
    // Lua hook, so a single value shows the order of the two calls.
    CmdHandler::instance()->msg_dispatcher().func_reg<msg::EquipItem>(
        [lua](const msg::EquipItem&) { lua->executeString("order = order .. 'cpp;'"); });
    msg::EquipItem item;
    item.set_cardid(1);
    EXPECT_TRUE(route(protoCarrier(item)));
    engine::LuaValue order;
    ASSERT_TRUE(lua->callGlobalFunction("takeOrder", 0, &order));
    EXPECT_EQ("lua;cpp;", order.text);
    // Restore the table handler for the other tests.
    LateHandler().init();
}

// Unlike 2134, this command needs no registLuaHandle and no known type, and its result depends on
// the carrier being well formed. The same bounds hold: 46 bytes are too few, the payload must fit,
// and the name must be non-empty and terminated.
TEST_F(CmdHandlerTest, Command2135GoesToLuaOnlyAndAnswersWhetherItWasTaken) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    ASSERT_EQ(0, lua->executeString(
                     "got = ''\n"
                     "function onRevProtoMessage(name, bytes) got = got .. name .. '/' .. #bytes .. ';' end\n"
                     "function takeGot() local g = got; got = ''; return g end"));
    msg::EquipItemAuto any;  // not registered for Lua and without a C++ handler
    any.add_equip_data()->set_cardid(3);
    struct Case {
        const char* what;
        Bytes cmd;
        bool want;
        std::string lua;
    };
    Bytes past = protoCarrier(any, 2135);
    Cmd::putLE32(past.data(), 43, 1000);
    const std::vector<Case> cases = {
        {"any type goes to Lua", protoCarrier(any, 2135), true,
         "msg.EquipItemAuto/" + std::to_string(any.ByteSizeLong()) + ";"},
        {"an unknown type too", protoCarrier("x.Y", "abc", 2135), true, "x.Y/3;"},
        {"short", headerId(2135, 46), false, ""},
        {"length past the end", past, false, ""},
        {"no terminator", protoCarrier(std::string(33, 'b'), "", 2135), false, ""},
        {"empty name", protoCarrier("", "abc", 2135), false, ""},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        EXPECT_EQ(c.want, route(c.cmd)) << c.what;
        // Holds for the valid cases as well: 2135 must not call a C++ handler even when Lua takes
        // the message.
        EXPECT_TRUE(g_calls.empty()) << c.what;
        engine::LuaValue got;
        ASSERT_TRUE(lua->callGlobalFunction("takeGot", 0, &got));
        EXPECT_EQ(c.lua, got.text) << c.what;
    }
}
