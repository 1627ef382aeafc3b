/*
 * Drives LuaHandleMsg::executeLuaScript and luas_call against Lua globals that write down what
 * they receive, then compares those records with the expected names and arguments. The recorder
 * script runs in SetUp, each event call appends to the Lua table calls, and the helper calls()
 * copies that table back into C++ for the checks. Results travel the other way: a test puts a
 * value in answers, the recorder returns it, and the C++ return value is checked. The tests share
 * one engine Lua state, so most of them also check that its stack is level afterwards. The
 * luas_call tests define small Lua functions of their own on top of the same setup.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <lua.hpp>
#include <string>
#include <vector>

#include "LuaHandleMsg.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/BoxedValue.h"
#include "engine/lua/LuaEngine.h"
#include "support/EngineTestFixture.h"
#include "support/RecordingResourceHook.h"

using engine::BoxedValue;
using engine::LuaEngine;

namespace {

// Every global the event table names, plus the names events take from a
// value in the cases below. Each records its name and arguments and answers
// answers[name] (0 when unset).
const char* const kRecorderScript = R"lua(
calls = {}
answers = {}
local names = {
  "level1OnTile", "unitOnDead", "storyA", "cbName", "level1OnVictory", "funcName",
  "execEventOnTileBegin", "playerBegin", "Win", "NpcRound", "GameMainUI", "roleNameOK",
  "getCardOK", "heroCardLevelUp", "PvpMain", "EvoMain", "getStarRewardOk", "mapInitCallBack",
  "NpcRoundStart", "comeInCity", "taxOver", "mapFirstTimeUnLock", "clickMaskOtherPlace",
  "gmThing", "introJinJie", "lackEquipMaterial", "maskEventBegin", "maskEventMove",
  "maskEventEnd", "introTreasureCombine", "levelUpOk", "introADCC2", "instanceWin",
  "IncreaseStarOK", "unitDoubleClickCall", "heroInfoPanelClose", "GetCard", "heroInfoPanelOpen",
  "testADCCstatus", "getMissionReward", "instantLevelWin", "changeRormation", "levelInitOver",
  "areaInitOver", "unitOnDeadBegin", "mapDone", "closeGetZhaoYunPanel", "levelVictoryMessage",
  "enterCityWarSelectHero", "enterCityWarBegin", "farmOver", "rankUpOK", "openJJCPanel",
  "openRedCliffPanel", "openElitePassLayer", "openSoloBattleLayer", "isFirstChargeOpen",
  "showFirstChargePanel", "enterStoryMap", "clearActivityLayer",
}
for _, name in ipairs(names) do
  _G[name] = function(...)
    local entry = { name = name, n = select('#', ...), ... }
    calls[#calls + 1] = entry
    return answers[name] or 0
  end
end
)lua";

// One recorded call, copied out of Lua into C++ strings so that it stays valid after the Lua
// values are popped or the calls table is replaced.
struct Call {
    std::string name;
    std::vector<std::string> args;  // integral numbers "12", others "%.3f", booleans "true"
};

// I, F, B and S box a value by its C++ type, which keeps the event table short and makes the
// chosen overload of create visible in each row.
BoxedValue* I(int v) {
    return BoxedValue::create(v);
}
BoxedValue* F(float v) {
    return BoxedValue::create(v);
}
BoxedValue* B(bool v) {
    return BoxedValue::create(v);
}
BoxedValue* S(const char* v) {
    return BoxedValue::create(v);
}

// One row of the event table: the id and values handed in, then the global expected to run and its
// arguments as the text that calls() produces.
struct EventCase {
    int id;
    LuaHandleMsg::Values values;
    std::string global;
    std::vector<std::string> args;
};

// Gives each test newly filled calls and answers tables and drops the LuaHandleMsg singleton at
// the end, so no record or answer carries over from one test to the next.
class LuaHandleMsgTest : public EngineTestFixture {
  protected:
    // The base fixture goes first, because the recorder script needs a working Lua engine to run
    // in.
    void SetUp() override {
        EngineTestFixture::SetUp();
        ASSERT_EQ(0, lua()->executeString(kRecorderScript));
    }
    // Undoes the setup in reverse: LuaHandleMsg is destroyed while the base fixture is still up.
    void TearDown() override {
        LuaHandleMsg::destroy();
        EngineTestFixture::TearDown();
    }

    LuaEngine* lua() { return LuaEngine::getInstance(); }

    // Reads the Lua table without emptying it, so a second call returns the same entries again
    // until clearCalls() runs. It expects an empty Lua stack on entry, as the check at its end
    // counts whatever the caller left there.
    std::vector<Call> calls() {
        lua_State* L = lua()->getLuaState();
        std::vector<Call> out;
        lua_getglobal(L, "calls");
        const int count = static_cast<int>(lua_objlen(L, -1));
        for (int i = 1; i <= count; ++i) {
            // The entry now sits on top with calls below it. The pop at the end of the loop body
            // brings calls back to -1, which the next round relies on.
            lua_rawgeti(L, -1, i);
            Call call;
            lua_getfield(L, -1, "name");
            call.name = lua_tostring(L, -1);
            lua_pop(L, 1);
            // The count comes from select('#', ...) in the recorder and not from the length of the
            // entry, because a nil argument would leave a hole and make the length unreliable.
            lua_getfield(L, -1, "n");
            const int n = static_cast<int>(lua_tonumber(L, -1));
            lua_pop(L, 1);
            for (int a = 1; a <= n; ++a) {
                lua_rawgeti(L, -1, a);
                // Booleans must be told apart first: lua_tonumber gives 0 for both true and false.
                if (lua_isboolean(L, -1)) {
                    call.args.push_back(lua_toboolean(L, -1) ? "true" : "false");
                } else {
                    // A nil, or text that is not a number, also comes out as 0 here.
                    const double d = lua_tonumber(L, -1);
                    char text[64];
                    // A value that survives the cast to an integer is printed whole: 12.0 becomes
                    // "12", while 3.5 is cut to 3, differs, and becomes "3.500".
                    if (d == static_cast<double>(static_cast<long long>(d))) {
                        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(d));
                    } else {
                        std::snprintf(text, sizeof text, "%.3f", d);
                    }
                    call.args.push_back(text);
                }
                lua_pop(L, 1);
            }
            out.push_back(call);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        // The table itself has just been popped, so anything still here was left by an event call
        // or by the test.
        EXPECT_EQ(0, lua_gettop(L));
        return out;
    }

    // The recorders look up calls as a global on each call, so replacing the table is enough to
    // redirect them. The answers table is kept.
    void clearCalls() { ASSERT_EQ(0, lua()->executeString("calls = {}")); }
};

}  // namespace

// Runs the table row by row. Rows 3, 4, 5, 7, 8, 9, 10 and 26 take the name of the global from
// their first value; the others have a fixed global.
TEST_F(LuaHandleMsgTest, EveryEventCallsItsGlobalWithItsArguments) {
    // Some rows don't pass their values straight through. Event 1 drops the first value, so 1, 4,
    // 5, 6 arrives as 4, 5, 6; event 6 drops its only value, and event 7 its second. Event 28 cuts
    // floats toward zero (12.9 to 12, -3.7 to -3), while event 32 passes them uncut. Event 61
    // turns its second value into a flag: 2 arrives as 1, and 1 arrives as 0.
    const std::vector<EventCase> cases = {
        {1, {I(1), I(4), I(5), I(6)}, "level1OnTile", {"4", "5", "6"}},
        {2, {I(77)}, "unitOnDead", {"77"}},
        {3, {S("storyA")}, "storyA", {}},
        {4, {S("storyA")}, "storyA", {}},
        {5, {S("cbName")}, "cbName", {}},
        {6, {I(1)}, "level1OnVictory", {}},
        {7, {S("storyA"), I(9)}, "storyA", {}},
        {8, {S("funcName")}, "funcName", {}},
        {9,
         {S("execEventOnTileBegin"), I(2), F(3.5f), F(4.25f)},
         "execEventOnTileBegin",
         {"2", "3.500", "4.250"}},
        {10, {S("playerBegin"), I(2), I(7)}, "playerBegin", {"2", "7"}},
        {11, {I(2), I(7)}, "Win", {"2", "7"}},
        {12, {I(3), I(8)}, "NpcRound", {"3", "8"}},
        {13, {}, "GameMainUI", {}},
        {14, {}, "roleNameOK", {}},
        {15, {}, "getCardOK", {}},
        {16, {I(1001), I(5)}, "heroCardLevelUp", {"1001", "5"}},
        {17, {}, "PvpMain", {}},
        {18, {}, "EvoMain", {}},
        {19, {}, "getStarRewardOk", {}},
        {20, {I(9)}, "mapInitCallBack", {"9"}},
        {21, {I(1), I(2)}, "NpcRoundStart", {"1", "2"}},
        {22, {}, "comeInCity", {}},
        {23, {}, "taxOver", {}},
        {24, {I(3)}, "mapFirstTimeUnLock", {"3"}},
        {25, {I(10), I(20)}, "clickMaskOtherPlace", {"10", "20"}},
        {26, {S("gmThing")}, "gmThing", {}},
        {27, {}, "introJinJie", {}},
        {28, {F(12.9f), F(-3.7f), F(100.5f), F(50.99f)}, "lackEquipMaterial", {"12", "-3", "100", "50"}},
        {29, {I(11), I(21)}, "maskEventBegin", {"11", "21"}},
        {30, {I(12), I(22)}, "maskEventMove", {"12", "22"}},
        {31, {I(13), I(23)}, "maskEventEnd", {"13", "23"}},
        {32,
         {F(12.9f), F(-3.7f), F(100.5f), F(50.25f)},
         "introTreasureCombine",
         {"12.900", "-3.700", "100.500", "50.250"}},
        {33, {}, "levelUpOk", {}},
        {34, {}, "introADCC2", {}},
        {35, {I(101)}, "instanceWin", {"101"}},
        {36, {I(1001), I(4)}, "IncreaseStarOK", {"1001", "4"}},
        {37, {}, "unitDoubleClickCall", {}},
        {38, {}, "heroInfoPanelClose", {}},
        {39, {I(1234)}, "GetCard", {"1234"}},
        {40,
         {I(9), I(1), I(0), I(2), I(1), I(0), I(3)},
         "heroInfoPanelOpen",
         {"9", "1", "0", "2", "1", "0", "3"}},
        {41, {}, "testADCCstatus", {}},
        {42, {I(55), B(true)}, "getMissionReward", {"55", "true"}},
        {43, {I(1001)}, "instantLevelWin", {"1001"}},
        {44, {I(1), I(3)}, "changeRormation", {"1", "3"}},
        {45, {I(2)}, "levelInitOver", {"2"}},
        {46, {I(3)}, "areaInitOver", {"3"}},
        {47, {I(4), I(5)}, "unitOnDeadBegin", {"4", "5"}},
        {48, {I(6)}, "mapDone", {"6"}},
        {49, {}, "closeGetZhaoYunPanel", {}},
        {50, {I(101001)}, "levelVictoryMessage", {"101001"}},
        {51, {}, "enterCityWarSelectHero", {}},
        {52, {}, "enterCityWarBegin", {}},
        {53, {}, "farmOver", {}},
        {54, {I(3)}, "rankUpOK", {"3"}},
        {55, {}, "openJJCPanel", {}},
        {56, {}, "openRedCliffPanel", {}},
        {57, {}, "openElitePassLayer", {}},
        {58, {}, "openSoloBattleLayer", {}},
        {59, {}, "isFirstChargeOpen", {}},
        {60, {}, "showFirstChargePanel", {}},
        {61, {I(7), I(2)}, "enterStoryMap", {"7", "1"}},
        {61, {I(7), I(1)}, "enterStoryMap", {"7", "0"}},
        {66, {}, "clearActivityLayer", {}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE("event " + std::to_string(c.id));
        // Without this, the records of earlier rows would still be counted and the size check
        // below would fail from the second row on.
        clearCalls();
        LuaHandleMsg::executeLuaScript(c.id, c.values);
        const std::vector<Call> seen = calls();
        // Guards the seen[0] reads below. A failure here leaves the whole test, so later rows are
        // not tried.
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ(c.global, seen[0].name);
        EXPECT_EQ(c.args, seen[0].args);
        EXPECT_EQ(0, lua()->getStackTop());
    }
    EXPECT_TRUE(logged("Card Level Up Call lua"));
    EXPECT_TRUE(logged("MAP INIT BEGIN"));
}

TEST_F(LuaHandleMsgTest, IdsWithoutAHandlerCallNothing) {
    // Covers the gap from 62 to 65 between two handled ids, the ids next to both ends of the table
    // (0 and 67), a negative one and a far one.
    for (int id : {0, 62, 63, 64, 65, 67, -1, 1000}) {
        SCOPED_TRACE("event " + std::to_string(id));
        EXPECT_EQ(0, LuaHandleMsg::executeLuaScript(id, {I(1), I(2)}));
    }
    EXPECT_TRUE(calls().empty());
}

// A Lua true comes back as 1 and a number comes back as itself.
TEST_F(LuaHandleMsgTest, ResultsOfTheEventsThatUseThemComeBack) {
    // The recorder returns answers[name] or 0, so the false set for maskEventEnd leaves Lua as the
    // number 0.
    ASSERT_EQ(0, lua()->executeString("answers.maskEventBegin = true; answers.maskEventMove = 5;"
                                      "answers.maskEventEnd = false; answers.testADCCstatus = 7;"
                                      "answers.isFirstChargeOpen = true"));
    EXPECT_EQ(1, LuaHandleMsg::executeLuaScript(29, 1, 2));
    EXPECT_EQ(5, LuaHandleMsg::executeLuaScript(30, 1, 2));
    EXPECT_EQ(0, LuaHandleMsg::executeLuaScript(31, 1, 2));
    EXPECT_EQ(7, LuaHandleMsg::executeLuaScript(41));
    EXPECT_EQ(1, LuaHandleMsg::executeLuaScript(59));
}

// A missing value becomes 0 or false by the kind the event expects, and the call still goes ahead.
// The log counts values from 1, with the function name of event 9 as value 1.
TEST_F(LuaHandleMsgTest, AShortValueListGetsDefaultsAndIsLogged) {
    LuaHandleMsg::executeLuaScript(16, {I(1001)});
    // The type is spelled out because a bare {} could also stand for an int argument.
    LuaHandleMsg::executeLuaScript(42, LuaHandleMsg::Values{});
    // A null entry counts as missing just like an absent one, so values 2, 3 and 4 all arrive as
    // 0.
    LuaHandleMsg::executeLuaScript(9, {S("execEventOnTileBegin"), nullptr});
    const std::vector<Call> seen = calls();
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ((std::vector<std::string>{"1001", "0"}), seen[0].args);
    EXPECT_EQ((std::vector<std::string>{"0", "false"}), seen[1].args);
    EXPECT_EQ((std::vector<std::string>{"0", "0", "0"}), seen[2].args);
    EXPECT_TRUE(logged("Lua event 16: value 2 missing"));
    EXPECT_TRUE(logged("Lua event 42: value 1 missing"));
    EXPECT_TRUE(logged("Lua event 9: value 2 missing"));
}

TEST_F(LuaHandleMsgTest, NamesTooLongForTheBufferAreRefusedNotCut) {
    // 63 bytes is the longest name accepted, and 64 the shortest refused.
    const std::string cut(63, 'f');
    // Defines a global under the 63-byte name, so that a 64-byte name cut to fit would find a
    // function, leave a record and fail the empty check below.
    ASSERT_EQ(0, lua()->executeString(
                     ("function " + cut + "() calls[#calls + 1] = { name = 'cut', n = 0 } end").c_str()));
    const std::string longName = cut + "g";
    // These three ids all take the function name from their first value but pass on none, three
    // and two arguments, so each call form is tried.
    for (int id : {8, 9, 10}) {
        EXPECT_EQ(0, LuaHandleMsg::executeLuaScript(id, {S(longName.c_str()), I(1), I(2), I(3)}));
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(logged("function name of 64 bytes refused"));
    // 63 bytes still fit.
    LuaHandleMsg::executeLuaScript(8, {S(cut.c_str())});
    EXPECT_EQ(1u, calls().size());
}

TEST_F(LuaHandleMsgTest, ShortFormsKeepTheirCallersWorking) {
    // Taken before the calls, because the pool may already hold objects from the setup; only the
    // difference matters.
    const size_t pooled = engine::AutoreleasePool::getCurrent()->getObjectCount();
    LuaHandleMsg::executeLuaScript(LuaHandleMsg::kTaxOver);
    LuaHandleMsg::executeLuaScript(LuaHandleMsg::kLevelVictoryMessage, 101002);
    LuaHandleMsg::executeLuaScript(LuaHandleMsg::kClickMaskOtherPlace, 3, 4);
    // Their values live for the call only: nothing is left for the pool.
    EXPECT_EQ(pooled, engine::AutoreleasePool::getCurrent()->getObjectCount());
    const std::vector<Call> seen = calls();
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ("taxOver", seen[0].name);
    EXPECT_EQ((std::vector<std::string>{"101002"}), seen[1].args);
    EXPECT_EQ((std::vector<std::string>{"3", "4"}), seen[2].args);
}

// Serves a module from memory through the resource hook, then checks loading by name, repeated
// loading, an absent module and refused names. Success is 0 and failure is 1.
TEST_F(LuaHandleMsgTest, LoadFilesRequiresTheTutorialModule) {
    RecordingResourceHook hook;
    // The module counts its own runs, so the assert below shows that loadFiles() ran it exactly
    // once.
    hook.addFile("script/guide.lua", "guideLoaded = (guideLoaded or 0) + 1");
    engine::FileUtils::getInstance()->setResourceHook(&hook);
    EXPECT_EQ(0, LuaHandleMsg::loadFiles());
    EXPECT_EQ(0, lua()->executeString("assert(guideLoaded == 1)"));
    EXPECT_EQ(0, LuaHandleMsg::executeScriptFile("guide"));  // the same module, already loaded
    EXPECT_EQ(1, LuaHandleMsg::executeScriptFile("absent"));

    // The name goes into Lua text: a quote or anything else outside the
    // plain set is refused before Lua sees it.
    for (const char* bad : {"guide' pwned = 1 --", "a/b", "", "x y", "guide\"", "a\nb"}) {
        EXPECT_EQ(1, LuaHandleMsg::executeScriptFile(bad)) << bad;
    }
    EXPECT_EQ(0, lua()->executeString("assert(pwned == nil)"));
    EXPECT_TRUE(logged("Lua script name refused"));
    // The hook is a local object, so FileUtils must let go of its pointer before the test returns.
    // Only EXPECT checks stand above, so a failed one still reaches this line.
    engine::FileUtils::getInstance()->setResourceHook(nullptr);
}

// Calls luas_call directly with the state of the engine. The recorder globals are present here
// too, until a test redefines one of them.
class LuasCallTest : public LuaHandleMsgTest {
  protected:
    lua_State* L() { return lua()->getLuaState(); }
};

// In a signature, the letters before the colon describe the arguments and those after it the
// results, each result being stored through a pointer. Here u takes an unsigned and d an int.
TEST_F(LuasCallTest, PushesTheSignaturesTheBattleUses) {
    ASSERT_EQ(0, lua()->executeString(
                     "function lua_beforeMove(a, b, c) move_args = a .. ',' .. b .. ',' .. c end"));
    EXPECT_EQ(0, luas_call(L(), "lua_beforeMove", "udu", 1u, -2, 3u));
    // Clears whatever a successful call leaves on the stack, so the next call starts level.
    lua_settop(L(), 0);
    EXPECT_EQ(0, lua()->executeString("assert(move_args == '1,-2,3')"));
    ASSERT_EQ(0, lua()->executeString("function init(a, b) init_args = a .. ',' .. b end"));
    EXPECT_EQ(0, luas_call(L(), "init", "ud", 7u, 0));
    lua_settop(L(), 0);
    EXPECT_EQ(0, lua()->executeString("assert(init_args == '7,0')"));

    // Replaces the recorder of the same name, which would answer 0; with this one, 21 gives 42.
    ASSERT_EQ(0, lua()->executeString("function mapInitCallBack(m) return m * 2 end"));
    int flag = 1;
    EXPECT_EQ(0, luas_call(L(), "mapInitCallBack", "u:d", 21u, &flag));
    EXPECT_EQ(42, flag);
    lua_settop(L(), 0);
}

// The Lua function returns its arguments in another order, so a mix-up between argument and result
// positions would show.
TEST_F(LuasCallTest, ReadsEveryResultKind) {
    ASSERT_EQ(0, lua()->executeString("function many(f, b, s) return b, -7.9, f * 2, s end"));
    int boolean = -1;
    int integer = 0;
    double number = 0;
    const char* text = nullptr;
    // The argument 1 passes through as a boolean and reads back as 1, -7.9 is cut toward zero to
    // -7, and 1.25 doubles to 2.5. ASSERT is used because text stays null on failure.
    ASSERT_EQ(0, luas_call(L(), "many", "fbs:bdfs", 1.25, 1, "hi", &boolean, &integer, &number, &text));
    EXPECT_EQ(1, boolean);
    EXPECT_EQ(-7, integer);
    EXPECT_DOUBLE_EQ(2.5, number);
    // The text pointer refers to memory owned by Lua, so it is compared before the stack is
    // cleared and the string may be collected.
    EXPECT_STREQ("hi", text);
    lua_settop(L(), 0);
}

TEST_F(LuasCallTest, AWrongResultKindStoresNothing) {
    ASSERT_EQ(0, lua()->executeString("function mapInitCallBack(m) return 'x' end\n"
                                      "function twice() return 5, 'no' end"));
    // Starts at a value other than 0, so that a store of 0 on failure would be noticed.
    int flag = 1;
    EXPECT_EQ(-1, luas_call(L(), "mapInitCallBack", "u:d", 3u, &flag));
    EXPECT_EQ(1, flag);
    EXPECT_TRUE(logged("lua call function [mapInitCallBack] error : return need 'd'#1"));
    EXPECT_EQ(0, lua_gettop(L()));

    int first = 0;
    int second = 0;
    // The first result fits and only the second is of the wrong kind; the number after # in the
    // log is the position of the result at fault.
    EXPECT_EQ(-1, luas_call(L(), "twice", ":dd", &first, &second));
    EXPECT_EQ(0, first);  // checked before anything is stored
    EXPECT_TRUE(logged("lua call function [twice] error : return need 'd'#2"));
    EXPECT_EQ(0, lua_gettop(L()));
}

TEST_F(LuasCallTest, FailuresRestoreTheStack) {
    lua_pushinteger(L(), 99);  // a caller's own value stays
    // The letter x is refused with -1. The global itself exists as a recorder, so the signature is
    // what makes this fail.
    EXPECT_EQ(-1, luas_call(L(), "mapInitCallBack", "udx", 1u, 2));
    EXPECT_EQ(1, lua_gettop(L()));

    ASSERT_EQ(0, lua()->executeString("function boom() error('kaboom') end"));
    // An error raised inside the Lua function is caught, logged with its message and turned into
    // -1.
    EXPECT_EQ(-1, luas_call(L(), "boom", ""));
    EXPECT_TRUE(logged("lua call function [boom] error : "));
    EXPECT_TRUE(logged("kaboom"));
    EXPECT_EQ(1, lua_gettop(L()));

    EXPECT_EQ(-1, luas_call(L(), "absentFunction", "d", 1));
    EXPECT_EQ(1, lua_gettop(L()));
    lua_settop(L(), 0);
}

// The S letter takes a pointer and a size. The array has no terminator and holds a zero at its
// third byte, so reading it as a C string would give a length of 2 where 4 is expected.
TEST_F(LuasCallTest, TextWithAZeroByteKeepsItsLength) {
    ASSERT_EQ(0, lua()->executeString("function measure(s) return #s, s:byte(3) end"));
    const char bytes[] = {'a', 'b', '\0', 'c'};
    int length = 0;
    // Starts at -1 because the expected byte is 0, which an untouched variable must not match.
    int third = -1;
    ASSERT_EQ(0, luas_call(L(), "measure", "S:dd", bytes, sizeof bytes, &length, &third));
    EXPECT_EQ(4, length);
    EXPECT_EQ(0, third);
    lua_settop(L(), 0);
}
