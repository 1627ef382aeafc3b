// The client's battle scripts over the game's Lua engine: the answers and
// the log lines of working, missing and wrongly answering functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LuaBattleScripts.h"
#include "engine/core/EngineLog.h"
#include "engine/lua/LuaEngine.h"

namespace {

class LuaBattleScriptsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::EngineLog::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        engine::EngineLog::setSink(nullptr);
        engine::LuaEngine::destroyInstance();
    }
    std::vector<std::string> lines;
};

TEST_F(LuaBattleScriptsTest, InstalledForEveryBattle) {
    EXPECT_EQ(&LuaBattleScripts::shared(), &BattleScripts::current());
}

TEST_F(LuaBattleScriptsTest, CallsAndDefaults) {
    LuaBattleScripts& scripts = LuaBattleScripts::shared();
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    ASSERT_EQ(0, lua->executeString(
                     "function init(s, z) seen = s * 10 + z end\n"
                     "function mapInitCallBack(m) if m == 5 then return 'x' end return m - 101 end"));
    scripts.init(7, 0);
    ASSERT_EQ(0, lua->executeString("assert(seen == 70)"));
    EXPECT_EQ(0, scripts.mapInitCallBack(101));
    EXPECT_EQ(2, scripts.mapInitCallBack(103));
    const int top = lua->getStackTop();
    EXPECT_EQ(1, scripts.mapInitCallBack(5));
    EXPECT_EQ(top, lua->getStackTop());
    EXPECT_EQ("lua call function [mapInitCallBack] error : return need 'd'#1", lines.back());
    ASSERT_EQ(0, lua->executeString("mapInitCallBack = nil function init() error('boom') end"));
    lines.clear();
    EXPECT_EQ(1, scripts.mapInitCallBack(101));
    scripts.init(7, 0);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(0u, lines[0].rfind("lua call function [mapInitCallBack] error : ", 0));
    EXPECT_EQ(0u, lines[1].rfind("lua call function [init] error : ", 0));
    EXPECT_NE(std::string::npos, lines[1].find("boom"));
    EXPECT_EQ(top, lua->getStackTop());
}

TEST_F(LuaBattleScriptsTest, BossHooksGetTheUnitTheScriptAndTheScene) {
    LuaBattleScripts& scripts = LuaBattleScripts::shared();
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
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
    scripts.actEnd(4, 6, 8);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0u, lines[0].rfind("lua call function [lua_actEnd] error : ", 0));
    EXPECT_EQ(top, lua->getStackTop());
}

}  // namespace
