// The scripts' protobuf road over loopback TCP: a message the gateway pushes
// reaches "onRevProtoMessage", the script decodes it with pb and answers, and
// the game information's event log line arrives as massive.ClientEventLog.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "Classes/net/LoginRoadFixture.h"
#include "CmdHandler.h"
#include "GameInfo.h"
#include "LoopServers.h"
#include "LuaPb.h"
#include "engine/lua/LuaEngine.h"
#include "massive.pb.h"

namespace {

// The scripts' way out, as the binding module will offer it.
int sendFromLua(lua_State* L) {
    // The payload is read with its length because protobuf bytes may contain zeros, which would
    // cut a plain C string short. An argument that is not a string raises a Lua error.
    size_t length = 0;
    const char* name = luaL_checkstring(L, 1);
    const char* bytes = luaL_checklstring(L, 2, &length);
    // The script gets the result of the send as a boolean, the function's single return value.
    lua_pushboolean(L, CmdHandler::instance()->send_protomsg(name, bytes, static_cast<int>(length)) ? 1 : 0);
    return 1;
}

// Logs in through the platform sign-in, then gives the shared Lua state the pb module and a send
// function, so a test script can decode and answer.
class ScriptGatewayTest : public LoginRoadTest {
  protected:
    void SetUp() override {
        LoginRoadTest::SetUp();
        useSignIn(SignIn::Platform);
        ASSERT_TRUE(logIn());
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        // The opener runs with no results kept, so the scripts reach the module through the global
        // pb.
        lua_pushcfunction(L, luaopen_pb);
        lua_call(L, 0, 0);
        lua_register(L, "send_protomsg", sendFromLua);
    }

    // Decodes the newest message of the type. The caller must first have waited for one to arrive,
    // since back() on an empty list is undefined.
    std::string lastText(const char* type) {
        const loopservers::Bytes bytes = _gateway->protoMessages(type).back();
        massive::ClientEventLog log;
        EXPECT_TRUE(log.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        return log.data();
    }
};

}  // namespace

TEST_F(ScriptGatewayTest, APushedMessageIsDecodedByTheScriptWhichAnswers) {
    ASSERT_EQ(0, engine::LuaEngine::getInstance()->executeString(
                     "function onRevProtoMessage(name, bytes)\n"
                     "  local t = assert(pb.decode(name, bytes))\n"
                     "  local ids = {}\n"
                     "  for i, id in ipairs(t.id) do ids[i] = tostring(id) end\n"
                     "  send_protomsg('massive.ClientEventLog',\n"
                     "                assert(pb.encode('massive.ClientEventLog', { data = name .. '=' .. "
                     "table.concat(ids, ',') })))\n"
                     "end"));
    // Registers the message type for the script before the push, so the handler is in place when
    // the message arrives.
    CmdHandler::instance()->registLuaHandle("massive.RemoveMission");
    massive::RemoveMission pushed;
    pushed.add_id(7);
    // This is 2^53 + 1, which a double cannot hold: it would round to 9007199254740992. The exact
    // digits in the answer show that the id kept all 64 bits on its way through Lua.
    pushed.add_id(9007199254740993ULL);
    _gateway->send({loopservers::protoCommand(pushed)});
    // Push, decode and answer need several turns of the network, so the client is pumped until the
    // gateway has the script's reply.
    ASSERT_TRUE(pumpUntil([this] { return !_gateway->protoMessages("massive.ClientEventLog").empty(); }));
    EXPECT_EQ("massive.RemoveMission=7,9007199254740993", lastText("massive.ClientEventLog"));
}

TEST_F(ScriptGatewayTest, ClientEventLogReachesTheGateway) {
    // The escapes are two three-byte UTF-8 characters. Comparing the whole line shows that they,
    // the commas and the space after the time arrive unchanged.
    GameInfo::sendClientEvnetLog(0, "2015/02/03 09:05:07 ,42,\xe5\xbc\xa0\xe9\xa3\x9e,37,UIswitch,GameCity");
    ASSERT_TRUE(_gateway->waitForProto("massive.ClientEventLog", 3000, 1));
    EXPECT_EQ("2015/02/03 09:05:07 ,42,\xe5\xbc\xa0\xe9\xa3\x9e,37,UIswitch,GameCity",
              lastText("massive.ClientEventLog"));
}
