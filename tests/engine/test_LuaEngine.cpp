/*
 * Drives the Lua engine from C++: arguments are pushed on the Lua stack, then a global or a
 * referenced function is called with their count, and the result comes back as an int or a
 * LuaValue. Calls consume their arguments even when they fail, which is why so many cases end by
 * checking that the stack is back at 0. Later cases load modules through a resource hook, hand
 * engine nodes to scripts and follow their reference counts over whole frames, and let a script
 * function answer touches.
 */
#include <gtest/gtest.h>
#include <tolua++.h>

#include <climits>
#include <lua.hpp>
#include <string>

#include "TouchTestSupport.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "support/EngineTestFixture.h"
#include "support/RecordingResourceHook.h"

using engine::LuaEngine;
using engine::LuaValue;

class LuaEngineTest : public EngineTestFixture {
  protected:
    LuaEngine* lua() { return LuaEngine::getInstance(); }
};

TEST_F(LuaEngineTest, GlobalCalledWithArgumentsReturnsAValue) {
    // The boolean is worth 100 when true, so the call below gives 40 + 2.5 + 100 = 142.5, and the
    // int answer drops the fraction: 142.
    ASSERT_EQ(0, lua()->executeString("function add(a, b, c) return a + b + (c and 100 or 0) end\n"
                                      "function greet(name) return 'hi ' .. name end"));
    lua()->pushInt(40);
    lua()->pushFloat(2.5);
    lua()->pushBoolean(true);
    EXPECT_EQ(142, lua()->executeGlobalFunction("add", 3));
    EXPECT_EQ(0, lua()->getStackTop());

    LuaValue result;
    lua()->pushString("曹操");
    // The return value tells only whether the call succeeded; what the function returned goes to
    // the out parameter.
    ASSERT_TRUE(lua()->callGlobalFunction("greet", 1, &result));
    EXPECT_EQ(LuaValue::Type::String, result.type);
    EXPECT_EQ("hi 曹操", result.text);
    EXPECT_EQ(0, lua()->getStackTop());
}

TEST_F(LuaEngineTest, ResultsBeyondIntAnswerTheNearestInt) {
    // Lua numbers are doubles, and converting one outside the int range is undefined in C++. So
    // 1e30 and -1e30 must stop at the limits, NaN must give 0, and 2147483647.5, half a step past
    // INT_MAX, must give INT_MAX.
    ASSERT_EQ(0, lua()->executeString("function big() return 1e30 end\n"
                                      "function small() return -1e30 end\n"
                                      "function nan() return 0/0 end\n"
                                      "function edge() return 2147483647.5 end"));
    EXPECT_EQ(INT_MAX, lua()->executeGlobalFunction("big", 0));
    EXPECT_EQ(INT_MIN, lua()->executeGlobalFunction("small", 0));
    EXPECT_EQ(0, lua()->executeGlobalFunction("nan", 0));
    EXPECT_EQ(INT_MAX, lua()->executeGlobalFunction("edge", 0));
}

TEST_F(LuaEngineTest, StringsArePushedWithTheirLength) {
    ASSERT_EQ(0, lua()->executeString("function len(s) return #s end"));
    // Seven bytes with two zeros among them. A push that measured the text up to its first zero
    // would hand Lua only "msg", and the length would be 3.
    const char bytes[] = {'m', 's', 'g', '\0', 'x', '\0', 'y'};
    lua()->pushString(bytes, sizeof(bytes));
    EXPECT_EQ(7, lua()->executeGlobalFunction("len", 1));
    EXPECT_EQ(0, lua()->getStackTop());
}

TEST_F(LuaEngineTest, MissingOrFailingGlobalLogsAndAnswersFailure) {
    lua()->pushInt(1);
    lua()->pushInt(2);
    // The answer 0 could also be a real result, so the log line is what shows the failure. The two
    // arguments pushed for the missing function must be popped too, or the stack would stay at 2.
    EXPECT_EQ(0, lua()->executeGlobalFunction("onRevProtoMessage", 2));
    EXPECT_TRUE(logged("global function onRevProtoMessage not found"));
    EXPECT_EQ(0, lua()->getStackTop());

    ASSERT_EQ(0, lua()->executeString("function broken() error('kaputt') end"));
    // An error raised inside the function ends here as false, with both its message and the Lua
    // traceback in the log.
    EXPECT_FALSE(lua()->callGlobalFunction("broken", 0));
    EXPECT_TRUE(logged("kaputt"));
    EXPECT_TRUE(logged("stack traceback"));
    EXPECT_EQ(0, lua()->getStackTop());

    EXPECT_EQ(1, lua()->executeString("this is not lua"));
    EXPECT_EQ(0, lua()->getStackTop());
    EXPECT_FALSE(lua()->callGlobalFunction("add", 3));  // more arguments than pushed
    EXPECT_EQ(0, lua()->getStackTop());
}

TEST_F(LuaEngineTest, ScriptsAndModulesComeThroughTheResourceHook) {
    RecordingResourceHook hook;
    // The dots of a module name become folders: 'framework.util.core' is asked for as
    // framework/util/core.lua.
    hook.addFile("script/main.lua", "local core = require 'framework.util.core'\nstarted = core.answer()");
    hook.addFile("framework/util/core.lua", "return { answer = function() return 42 end }");
    engine::FileUtils::getInstance()->setResourceHook(&hook);
    EXPECT_EQ(0, lua()->executeScriptFile("script/main.lua"));
    EXPECT_EQ(0, lua()->executeString("assert(started == 42)"));
    EXPECT_EQ(1, lua()->executeScriptFile("script/absent.lua"));
    // The require has to fail before the hook is asked, so the loop below looks for the name in
    // all the recorded requests.
    EXPECT_EQ(1, lua()->executeString("require '..secret'"));
    EXPECT_EQ(0, lua()->getStackTop());
    for (const std::string& request : hook.requests) {
        EXPECT_EQ(std::string::npos, request.find("secret")) << request;
    }
    // The hook lives on this test's stack, so FileUtils must let go of the pointer before the test
    // returns.
    engine::FileUtils::getInstance()->setResourceHook(nullptr);
}

TEST_F(LuaEngineTest, CjsonAndZlibModulesLoad) {
    EXPECT_EQ(0, lua()->executeString("local cjson = require 'cjson'\n"
                                      "local t = cjson.decode('{\"a\":[1,2,3]}')\n"
                                      "assert(#t.a == 3 and cjson.encode({x = 1}) == '{\"x\":1}')"));
    // 'finish' closes the stream, so a single call yields the whole packed text. The cjson in the
    // last assert is a global, since the local of the chunk above ended with that chunk.
    EXPECT_EQ(0, lua()->executeString("local zlib = require 'zlib'\n"
                                      "local packed = zlib.deflate()(string.rep('abc', 100), 'finish')\n"
                                      "local unpacked = zlib.inflate()(packed)\n"
                                      "assert(unpacked == string.rep('abc', 100))\n"
                                      "assert(cjson ~= nil and zlib ~= nil)"));
    EXPECT_EQ(0, lua()->getStackTop());
}

TEST_F(LuaEngineTest, FunctionReferencesStayCallable) {
    ASSERT_EQ(0, lua()->executeString("function twice(x) return x * 2 end"));
    lua_State* L = lua()->getLuaState();
    lua_getglobal(L, "twice");
    // Takes the function at the top of the stack but leaves it there, hence the pop that follows.
    const int ref = lua()->referenceFunction(-1);
    lua_pop(L, 1);
    ASSERT_GE(ref, 0);
    ASSERT_EQ(0, lua()->executeString("twice = nil"));  // the reference keeps it alive
    lua()->pushInt(21);
    EXPECT_EQ(42, lua()->executeFunctionByRef(ref, 1));
    EXPECT_EQ(0, lua()->getStackTop());
    lua()->releaseFunctionRef(ref);
    lua()->pushNil();
    // Nil is not a function: the answer is -2, the value of Lua's own LUA_NOREF, and again the
    // value stays on the stack for the caller to pop.
    EXPECT_EQ(-2, lua()->referenceFunction(-1));
    lua_pop(L, 1);
}

TEST_F(LuaEngineTest, EngineObjectsArePushedAsTheirLuaType) {
    lua_State* L = lua()->getLuaState();
    engine::Node* node = engine::Node::create();
    // For a type Lua does not know, nil is pushed instead of nothing, so the caller can count on
    // one value being there.
    lua()->pushObject(node, "UnregisteredType");
    EXPECT_TRUE(logged("unregistered type UnregisteredType"));
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
    tolua_usertype(L, "CCNode");
    lua()->pushObject(node, "CCNode");
    EXPECT_EQ(LUA_TUSERDATA, lua_type(L, -1));
    EXPECT_EQ(node, tolua_tousertype(L, -1, nullptr));
    lua_pop(L, 1);
    EXPECT_EQ(0, lua()->getStackTop());
}

namespace {
// Reports its destruction through a flag owned by the test, which therefore has to outlive the
// node.
class WatchedNode : public engine::Node {
  public:
    explicit WatchedNode(bool* destroyed) : m_destroyed(destroyed) {}
    ~WatchedNode() override { *m_destroyed = true; }

  private:
    bool* m_destroyed;
};

// Lua: tagOf(node) reads the node's tag through its pointer.
int tagOf(lua_State* L) {
    auto* node = static_cast<engine::Node*>(tolua_tousertype(L, 1, nullptr));
    lua_pushinteger(L, node != nullptr ? node->getTag() : -1);
    return 1;
}
}  // namespace

TEST_F(LuaEngineTest, AScriptThatKeepsANodeHoldsAReferenceUntilItIsCollected) {
    lua_State* L = lua()->getLuaState();
    tolua_usertype(L, "CCNode");
    lua_register(L, "tagOf", tagOf);
    ASSERT_EQ(0, lua()->executeString("function keep(node) kept = node end"));

    bool destroyed = false;
    engine::Node* parent = engine::Node::create();
    parent->retain();
    // A new node starts with one reference, addChild adds the parent's, and the release below
    // leaves only that one.
    auto* node = new WatchedNode(&destroyed);
    node->setTag(42);
    parent->addChild(node);
    node->release();  // the parent holds it alone
    lua()->pushObject(node, "CCNode");
    lua()->pushObject(node, "CCNode");  // the same Lua value: one reference, not two
    lua_pop(L, 1);
    EXPECT_EQ(0, lua()->executeGlobalFunction("keep", 1));
    // One reference is the parent's and one is held for Lua, although the node was pushed twice.
    EXPECT_EQ(2u, node->getReferenceCount());

    parent->removeAllChildren();  // C++ lets go
    // The frame empties the pool, so from here on the script's variable alone keeps the node
    // alive.
    m_director->mainLoop(0.0f);
    EXPECT_FALSE(destroyed);
    ASSERT_EQ(0, lua()->executeString("assert(tagOf(kept) == 42)"));

    // A full collection first runs the finalizer of an unreachable userdata and frees its memory
    // only in a later one, so several are run.
    ASSERT_EQ(0, lua()->executeString("kept = nil; for i = 1, 3 do collectgarbage('collect') end"));
    EXPECT_FALSE(destroyed);  // never inside the collector: the pool frees it at the end of the frame
    m_director->mainLoop(0.0f);
    EXPECT_TRUE(destroyed);
    parent->release();
}

TEST_F(LuaEngineTest, ScriptTouchHandlerAnswersALayersTouches) {
    engine::Scene* scene = touchtest::runScene(m_director);
    ASSERT_EQ(
        0, lua()->executeString("seen = {}\n"
                                "function onTouch(event, x, y)\n"
                                "  seen[#seen + 1] = event .. ' ' .. math.floor(x) .. ' ' .. math.floor(y)\n"
                                "  return event == 'began'\n"
                                "end\n"
                                "function seenText() return table.concat(seen, ',') end"));
    lua_getglobal(lua()->getLuaState(), "onTouch");
    const int handler = lua()->referenceFunction(-1);
    lua_pop(lua()->getLuaState(), 1);
    engine::Layer* layer = engine::Layer::create();
    layer->registerScriptTouchHandler(handler, false, -200, true);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    EXPECT_TRUE(engine::TouchDispatcher::getInstance()->isRegistered(layer));
    touchtest::down(10, 20);
    touchtest::up(11, 21);
    LuaValue text;
    ASSERT_TRUE(lua()->callGlobalFunction("seenText", 0, &text));
    EXPECT_EQ("began 10 20,ended 11 21", text.text);  // claimed, so the end came too
    EXPECT_EQ(0, lua()->getStackTop());
}
