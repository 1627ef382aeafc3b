#include <gtest/gtest.h>

#include <cstring>
#include <lua.hpp>
#include <string>
#include <vector>

#include "Classes/main/MainServicesFakes.h"
#include "GameInfo.h"
#include "PlatformMsgManager.h"
#include "SceneMainCharacter.h"
#include "engine/lua/LuaEngine.h"
#include "support/EngineTestFixture.h"
#include "support/ScopedTimeZone.h"

namespace {

class RecordingHandler : public BaseMsgHandler {
  public:
    void onRecevieMsgFromPlatform(int id, const PlatformMsg& msg) override { received.push_back({id, msg}); }
    void onSendMsgToPlatform(int id, const PlatformMsg& msg) override { sent.push_back({id, msg}); }
    std::vector<std::pair<int, PlatformMsg>> received;
    std::vector<std::pair<int, PlatformMsg>> sent;
};

class FixedServices : public MainTest::AllMainServices {
  public:
    std::string deviceType() override { return "Pixel 9"; }
    int channelID() override { return 1207; }
    mainscreen::WallClock now() override { return clock; }
    mainscreen::WallClock clock;
};

class ScriptServicesTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        MainTest::installMainServices(&_services);
        engine::LuaEngine* lua = engine::LuaEngine::getInstance();
        openPlatformMessages(lua->getLuaState());
    }
    void TearDown() override {
        PlatformMsgManager::destroy();
        SceneMainCharacter::destroy();
        MainTest::installMainServices(nullptr);
        EngineTestFixture::TearDown();
    }
    int run(const char* code) { return engine::LuaEngine::getInstance()->executeString(code); }

    FixedServices _services;
};

}  // namespace

TEST_F(ScriptServicesTest, AScriptsMessageReachesTheHandlersAsTexts) {
    RecordingHandler first;
    RecordingHandler second;
    PlatformMsgManager::instance()->addHandler(&first);
    PlatformMsgManager::instance()->addHandler(&second);
    ASSERT_EQ(0, run("sendMesssagFromLua(5, { a = '1', b = 2, [3] = 'x', skip = {}, [true] = 'no' })"));
    ASSERT_EQ(1u, first.received.size());
    EXPECT_EQ(5, first.received[0].first);
    EXPECT_EQ((PlatformMsg{{"3", "x"}, {"a", "1"}, {"b", "2"}}), first.received[0].second);
    EXPECT_EQ(first.received, second.received);

    ASSERT_EQ(0, run("sendMesssagFromLua(7)"));
    ASSERT_EQ(2u, first.received.size());
    EXPECT_EQ(7, first.received[1].first);
    EXPECT_TRUE(first.received[1].second.empty());
}

TEST_F(ScriptServicesTest, AMessagesIdReadsByTheBindingsIntegerRule) {
    // An integral id within 2^63 is taken modulo 2^32, a fraction cut toward
    // zero; an id without an integer is the script's argument error and posts
    // nothing.
    const struct {
        const char* id;
        bool posted;
        int expected;
    } cases[] = {{"12.9", true, 12},       {"-3.7", true, -3},         {"2^31", true, -2147483647 - 1},
                 {"2^32 + 5", true, 5},    {"1e10", true, 1410065408}, {"'9'", true, 9},
                 {"{}", true, 0},          {"0/0", false, 0},          {"math.huge", false, 0},
                 {"-math.huge", false, 0}, {"2^63", false, 0}};
    RecordingHandler handler;
    PlatformMsgManager::instance()->addHandler(&handler);
    lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
    for (const auto& c : cases) {
        handler.received.clear();
        const std::string code = std::string("return sendMesssagFromLua(") + c.id + ", { k = 'v' })";
        ASSERT_EQ(0, luaL_loadstring(L, code.c_str())) << code;
        const int status = lua_pcall(L, 0, 0, 0);
        const std::string error = status != 0 ? lua_tostring(L, -1) : "";
        lua_settop(L, 0);
        if (c.posted) {
            EXPECT_EQ(0, status) << c.id << ": " << error;
            ASSERT_EQ(1u, handler.received.size()) << c.id;
            EXPECT_EQ(c.expected, handler.received[0].first) << c.id;
        } else {
            EXPECT_NE(0, status) << c.id;
            EXPECT_NE(
                std::string::npos,
                error.find("bad argument #1 to 'sendMesssagFromLua' (number in the 64-bit integer range "
                           "expected)"))
                << c.id << ": " << error;
            EXPECT_TRUE(handler.received.empty()) << c.id;
        }
    }
}

TEST_F(ScriptServicesTest, AFunctionRegisteredTwiceGivesTwoHandlersThatSeeMessagesForThePlatform) {
    ASSERT_EQ(0, run("seen = {}\n"
                     "local function h(id, t) seen[#seen + 1] = id .. ':' .. (t and t.k or '-') end\n"
                     "registerLuaHanldeFun(h)\nregisterLuaHanldeFun(h)"));
    EXPECT_EQ(2u, PlatformMsgManager::instance()->handlerCount());
    // Posted from the scripts: the Lua handlers take no part.
    ASSERT_EQ(0, run("sendMesssagFromLua(1, { k = 'v' })"));
    PlatformMsgManager::instance()->sendMsgToPlatform(9, PlatformMsg{{"k", "v"}});
    PlatformMsgManager::instance()->sendMsgToPlatform(4, PlatformMsg{});
    ASSERT_EQ(0, run("assert(table.concat(seen, ',') == '9:v,9:v,4:-,4:-', table.concat(seen, ','))"));

    RecordingHandler handler;
    PlatformMsgManager::instance()->addHandler(&handler);
    PlatformMsgManager::instance()->removeHandler(&handler);  // handlers stay for the manager's life
    EXPECT_EQ(3u, PlatformMsgManager::instance()->handlerCount());
}

TEST_F(ScriptServicesTest, TableHelpersReadAndPushPairs) {
    lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
    PlatformMsg msg;
    EXPECT_EQ(-1, getTableFromLua(L, 1, msg));
    pushTableToLua(L, PlatformMsg{});
    EXPECT_EQ(0, lua_gettop(L));
    pushTableToLua(L, PlatformMsg{{"name", std::string("a\0b", 3)}});
    ASSERT_EQ(1, lua_gettop(L));
    EXPECT_EQ(0, getTableFromLua(L, 1, msg));
    EXPECT_EQ(std::string("a\0b", 3), msg["name"]);
    lua_settop(L, 0);
}

TEST_F(ScriptServicesTest, TimeIsLocalWithATrailingSpace) {
    ZovTest::ScopedTimeZone zone;
    zone.set("UTC0");
    _services.clock.seconds = 1422954307;  // 2015-02-03 09:05:07 UTC
    EXPECT_EQ("2015/02/03 09:05:07 ", GameInfo::getTime());
    zone.set("CST-8");
    EXPECT_EQ("2015/02/03 17:05:07 ", GameInfo::getTime());
}

TEST_F(ScriptServicesTest, ClockInMilliseconds) {
    _services.clock.seconds = 1;
    _services.clock.microseconds = 500999;
    EXPECT_EQ(1500u, Zov::timeGetTime());
    _services.clock.seconds = 1700000000;
    _services.clock.microseconds = 0;
    EXPECT_EQ(1700000000000u, Zov::timeGetTime());
}

TEST_F(ScriptServicesTest, PlayerFactsComeFromTheMainRecord) {
    EXPECT_EQ("", GameInfo::getRoleID());
    EXPECT_EQ("", GameInfo::getName());
    EXPECT_EQ(0, GameInfo::getLevel());
    EXPECT_EQ(0, GameInfo::getVipLevel());
    Cmd::CharacterMainData record;
    std::memset(&record, 0, sizeof record);
    record.charid = 18446744073709551615ULL;
    std::memcpy(record.name, "\xe5\xbc\xa0\xe9\xa3\x9e", 6);
    record.level = 37;
    SceneMainCharacter::instance()->SetMainData(&record);
    EXPECT_EQ("18446744073709551615", GameInfo::getRoleID());
    EXPECT_EQ("\xe5\xbc\xa0\xe9\xa3\x9e", GameInfo::getName());
    EXPECT_EQ(37, GameInfo::getLevel());
    EXPECT_EQ("Pixel 9", GameInfo::getDeviceInfo());
    EXPECT_EQ(1207, GameInfo::getChannel());
    EXPECT_EQ("", GameInfo::getNetworkIP());
}
