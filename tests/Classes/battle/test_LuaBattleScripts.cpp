// The client's battle scripts over the game's Lua engine: the answers and
// the log lines of working, missing and wrongly answering functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineBattleScripts.h"
#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/lua/LuaEngine.h"
#include "support/TempDir.h"

namespace {

// Collects the engine's log lines, as a failing script call shows itself only there and in the
// default answer.
class LuaBattleScriptsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::EngineLog::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The sink holds a pointer to this fixture and must be taken away before the fixture is gone.
    // Destroying the Lua engine drops the functions a test defined, so the next test starts
    // without them.
    void TearDown() override {
        engine::EngineLog::setSink(nullptr);
        engine::LuaEngine::destroyInstance();
    }
    std::vector<std::string> lines;
};

TEST_F(LuaBattleScriptsTest, InstalledForEveryBattle) {
    // The addresses are compared: battles must get this very object and not an equal one.
    EXPECT_EQ(&EngineBattleScripts::shared(), &BattleScripts::current());
}

TEST_F(LuaBattleScriptsTest, CallsAndDefaults) {
    EngineBattleScripts& scripts = EngineBattleScripts::shared();
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // seen = s * 10 + z shows the order of the arguments, as 7 and 0 give 70 and swapped they
    // would give 7. For map 5 the function answers with a text that is no number.
    ASSERT_EQ(0, lua->executeString(
                     "function init(s, z) seen = s * 10 + z end\n"
                     "function mapInitCallBack(m) if m == 5 then return 'x' end return m - 101 end"));
    scripts.init(7, 0);
    ASSERT_EQ(0, lua->executeString("assert(seen == 70)"));
    EXPECT_EQ(0, scripts.mapInitCallBack(101));
    EXPECT_EQ(2, scripts.mapInitCallBack(103));
    // The height of the Lua stack is kept to show that a refused answer or a failed call leaves
    // nothing on it; leftovers would pile up from battle to battle.
    const int top = lua->getStackTop();
    // 'x' cannot be read as an integer, so the default 1 is returned and the reason is logged.
    EXPECT_EQ(1, scripts.mapInitCallBack(5));
    EXPECT_EQ(top, lua->getStackTop());
    EXPECT_EQ("lua call function [mapInitCallBack] error : return need 'd'#1", lines.back());
    // Makes one function missing and lets the other raise an error, the two ways a call itself can
    // fail.
    ASSERT_EQ(0, lua->executeString("mapInitCallBack = nil function init() error('boom') end"));
    lines.clear();
    EXPECT_EQ(1, scripts.mapInitCallBack(101));
    scripts.init(7, 0);
    // One line for each failure, in the order of the calls; neither error reaches the caller.
    ASSERT_EQ(2u, lines.size());
    // rfind with position 0 looks at the start of the line only, so this asks for a prefix. The
    // rest of the text comes from Lua and is left open.
    EXPECT_EQ(0u, lines[0].rfind("lua call function [mapInitCallBack] error : ", 0));
    EXPECT_EQ(0u, lines[1].rfind("lua call function [init] error : ", 0));
    EXPECT_NE(std::string::npos, lines[1].find("boom"));
    EXPECT_EQ(top, lua->getStackTop());
}

TEST_F(LuaBattleScriptsTest, TheMapAnswerIsAnIntegerByTheBindingsRuleOrTheDefault) {
    // An integral answer within 2^63 is taken modulo 2^32 and a fraction cut
    // toward zero; NaN, the infinities and 2^63 have no integer: logged, and
    // the heroes are made as by default.
    const struct {
        // The text of a Lua expression, put behind "return" in the function made for the case.
        const char* answer;
        int32_t result;
        bool refused;
    } cases[] = {{"-3", -3, false},
                 {"2.9", 2, false},
                 {"-2.9", -2, false},
                 {"2^31", -2147483647 - 1, false},
                 {"2^32", 0, false},
                 {"2^32 + 7", 7, false},
                 {"1e10", 1410065408, false},
                 {"'12'", 12, false},
                 {"0/0", 1, true},
                 {"math.huge", 1, true},
                 {"-math.huge", 1, true},
                 {"2^63", 1, true},
                 {"-2^63", 0, false}};
    EngineBattleScripts& scripts = EngineBattleScripts::shared();
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    for (const auto& c : cases) {
        ASSERT_EQ(0, lua->executeString(
                         (std::string("function mapInitCallBack(m) return ") + c.answer + " end").c_str()));
        lines.clear();
        const int top = lua->getStackTop();
        EXPECT_EQ(c.result, scripts.mapInitCallBack(101)) << c.answer;
        EXPECT_EQ(top, lua->getStackTop()) << c.answer;
        // The whole list is compared: a refusal logs exactly one line, and an accepted answer logs
        // none, even when it was wrapped or cut.
        EXPECT_EQ(
            c.refused
                ? std::vector<std::string>{"lua call function [mapInitCallBack] error : return need 'd'#1"}
                : std::vector<std::string>{},
            lines)
            << c.answer;
    }
}

TEST_F(LuaBattleScriptsTest, BossHooksGetTheUnitTheScriptAndTheScene) {
    EngineBattleScripts& scripts = EngineBattleScripts::shared();
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // The functions write their arguments one after the other, so 3, 5, 7 must come out as 357; a
    // swapped pair would show in the text.
    ASSERT_EQ(0, lua->executeString(
                     "calls = ''\n"
                     "function lua_beforeMove(u, b, s) calls = calls .. 'before ' .. u .. b .. s .. ';' end\n"
                     "function lua_actEnd(u, b, s) calls = calls .. 'end ' .. u .. b .. s .. ';' end"));
    const int top = lua->getStackTop();
    scripts.beforeMove(3, 5, 7);
    scripts.actEnd(4, 6, 8);
    ASSERT_EQ(0, lua->executeString("assert(calls == 'before 357;end 468;', calls)"));
    EXPECT_EQ(top, lua->getStackTop());
    // Without the functions: a logged error, nothing else.
    ASSERT_EQ(0, lua->executeString("lua_actEnd = nil"));
    lines.clear();
    // The hook gives no answer to replace by a default, so the log line is the only trace of the
    // missing function.
    scripts.actEnd(4, 6, 8);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0u, lines[0].rfind("lua call function [lua_actEnd] error : ", 0));
    EXPECT_EQ(top, lua->getStackTop());
}

// The battle's script file is the tutorial's module script/guide.lua, read
// through the engine's files and run once however many battles require it.
TEST_F(LuaBattleScriptsTest, TheScriptFileIsTheTutorialModuleRequiredOnce) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The search paths belong to the one shared FileUtils, so they are kept here and put back
    // below for the tests that follow.
    const std::vector<std::string> paths = files->getSearchPaths();
    TempDir dir;
    dir.write("script/guide.lua", "runs = (runs or 0) + 1\nfunction mapInitCallBack(m) return m - 100 end\n");
    EngineBattleScripts& scripts = EngineBattleScripts::shared();
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // The file is on disk already, but its directory is not among the search paths. This failure
    // must not be remembered, as the same module has to load once the path is added.
    EXPECT_FALSE(scripts.requireScriptFile()) << "not in the files yet";
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(0u, lines.back().rfind("lua require [script.guide.lua] error : ", 0)) << lines.back();
    files->addSearchPath(dir.path());
    lines.clear();
    scripts.loadFiles();
    // The second call finds the module already loaded and does not run it again, so runs stays at
    // 1.
    scripts.loadFiles();
    files->setSearchPaths(paths);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(0, lua->executeString("assert(runs == 1, runs)"));
    // 105 - 100 = 5 can only come from the function in the file; the default would be 1. It still
    // works with the search path gone, as the module stays in the Lua state.
    EXPECT_EQ(5, scripts.mapInitCallBack(105));
}

}  // namespace
