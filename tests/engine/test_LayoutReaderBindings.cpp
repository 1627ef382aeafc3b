// The layout reader's Lua bindings: a file's timelines played by name from a
// script, on a type the game's module may already have registered.
#include <gtest/gtest.h>
#include <tolua++.h>

#include "engine/layout/AnimationManager.h"
#include "engine/lua/LayoutReaderBindings.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Node.h"
#include "support/EngineTestFixture.h"

using namespace engine;

namespace {

// Each test gets a fresh manager that knows a single one-second sequence, "open", with id 0. The
// tests look at it from both sides: through the script's global and through the C++ pointer
// m_manager.
class LayoutReaderBindingsTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_lua = LuaEngine::getInstance();
        m_root = Node::create();
        m_root->retain();
        m_manager = AnimationManager::create();
        m_manager->retain();
        m_manager->setRootNode(m_root);
        AnimationManager::Sequence open;
        open.id = 0;
        open.name = "open";
        open.duration = 1.0f;
        m_manager->addSequence(open);
    }
    void TearDown() override {
        // Gives back the references taken in SetUp while the engine is still up; the base fixture
        // is torn down last.
        m_manager->release();
        m_root->release();
        EngineTestFixture::TearDown();
    }
    // The manager as the global "manager".
    void pushManager() {
        lua_State* L = m_lua->getLuaState();
        // The type is looked up by its name, so each test registers the bindings before it calls
        // this. lua_setglobal then pops the value and leaves the stack as it was.
        tolua_pushusertype(L, m_manager, "CCBAnimationManager");
        lua_setglobal(L, "manager");
    }

    LuaEngine* m_lua = nullptr;
    Node* m_root = nullptr;
    AnimationManager* m_manager = nullptr;
};

TEST_F(LayoutReaderBindingsTest, AScriptPlaysATimelineByNameAndReadsWhichRuns) {
    openLayoutReaderBindings(m_lua->getLuaState());
    EXPECT_EQ(0, m_lua->getStackTop());
    pushManager();
    // A failed assert inside the chunk is a Lua error and would make executeString answer 1, so 0
    // means that both asserts held.
    EXPECT_EQ(0, m_lua->executeString("assert(manager:getRunningSequenceName() == '')\n"
                                      "manager:runAnimationsForSequenceNamed('open')\n"
                                      "assert(manager:getRunningSequenceName() == 'open')"));
    EXPECT_EQ("open", m_manager->getRunningSequenceName());
    EXPECT_EQ(0, m_lua->executeString("manager:runAnimationsForSequenceNamedTweenDuration('open', 0.5)"));
    // An unknown name is no script error: the chunk still answers 0, and only the log line tells.
    EXPECT_EQ(0, m_lua->executeString("manager:runAnimationsForSequenceNamed('missing')"));
    EXPECT_TRUE(logged("no sequence")) << "an unknown name runs nothing";
}

TEST_F(LayoutReaderBindingsTest, WrongArgumentsAreScriptErrorsNotCrashes) {
    openLayoutReaderBindings(m_lua->getLuaState());
    pushManager();
    // In turn: no argument, a table for the name, one argument too many, nil as the object, text
    // for the duration, and a number as the object.
    const char* const wrong[] = {
        "manager:runAnimationsForSequenceNamed()",
        "manager:runAnimationsForSequenceNamed({})",
        "manager:runAnimationsForSequenceNamed('open', 1)",
        "manager.runAnimationsForSequenceNamed(nil, 'open')",
        "manager:runAnimationsForSequenceNamedTweenDuration('open', 'slow')",
        "CCBAnimationManager.getRunningSequenceName(42)",
    };
    for (const char* code : wrong) {
        SCOPED_TRACE(code);
        // Cleared for each snippet, so that the message found below belongs to this call and not
        // to the one before.
        m_log.clear();
        EXPECT_EQ(1, m_lua->executeString(code));
        EXPECT_TRUE(logged("chunk failed")) << "the call fails with a message";
    }
    // The call with the surplus argument named a real sequence, yet it must not have started it
    // before failing.
    EXPECT_EQ("", m_manager->getRunningSequenceName());
}

TEST_F(LayoutReaderBindingsTest, AClassTheGameRegisteredGainsTheMethodsAndKeepsItsOwn) {
    lua_State* L = m_lua->getLuaState();
    // The game's module: the type with a method of its own.
    tolua_usertype(L, "CCBAnimationManager");
    // A null name stands for the global table. Each tolua_beginmodule below needs its own
    // tolua_endmodule: one pair for the globals, one for the class.
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, "CCBAnimationManager", "CCBAnimationManager", "", nullptr);
    tolua_beginmodule(L, "CCBAnimationManager");
    tolua_function(L, "gameOwn", [](lua_State* state) {
        lua_pushinteger(state, 7);
        return 1;
    });
    tolua_endmodule(L);
    tolua_endmodule(L);
    // Drops whatever the registration left behind, so the bindings start on an empty stack.
    lua_settop(L, 0);

    // The second registration under the same type name has to add to the class rather than replace
    // it: the script below calls a method from each on one object.
    openLayoutReaderBindings(L);
    pushManager();
    EXPECT_EQ(0, m_lua->executeString("assert(manager:gameOwn() == 7)\n"
                                      "manager:runAnimationsForSequenceNamed('open')"));
    EXPECT_EQ("open", m_manager->getRunningSequenceName());
}

}  // namespace
