// The game's binding module from real Lua: the registered type names and
// constants, the wrappers' argument checks and their error texts, overload
// fallback, extra results, values Lua owns, the global functions, and the
// reference an engine object made by a script holds.
#include <gtest/gtest.h>
#include <tolua++.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "ActionNode.h"
#include "AnimateNode.h"
#include "Audiomanager.h"
#include "BaseUnit.h"
#include "CCBoxSizer.h"
#include "CCGridView.h"
#include "Classes/battle/RecordingBattleViews.h"
#include "GDController.h"
#include "GuideLayer.h"
#include "LuaModules.h"
#include "PlatformMsgManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"

namespace {

// Drives the binding module through the engine's own Lua state. SetUp opens the module, a test
// runs script text with run, reads results back with global or as raw object pointers with
// tolua_tousertype, and TearDown collects what the script dropped. The fixture never closes the
// state, so a global or a changed class can outlive its test; that is why many tests end by
// setting their globals to nil and undoing what they put into class tables.
class LuaBindingsTest : public ::testing::Test {
  protected:
    // The state belongs to the engine's shared instance, so in one process this opens the modules
    // again on a state that may already have them. Opening must therefore bear repetition.
    void SetUp() override {
        _lua = engine::LuaEngine::getInstance();
        L = _lua->getLuaState();
        app::openLuaModules(L);
    }
    void TearDown() override {
        // The collector goes first, so finalisers run while autoreleased objects still have the
        // pool's reference. Clearing the pool then drops those references, and the facade goes
        // last so that steps and drag points set by one test do not reach the next.
        lua_gc(L, LUA_GCCOLLECT, 0);
        engine::AutoreleasePool::getCurrent()->clear();
        GDController::destroy();
    }

    // Runs a chunk; "" when it ran, else its error message.
    std::string run(const std::string& code) {
        // A syntax error and a runtime error both end here with one message on the stack. The text
        // is copied before the pop, because Lua may free its string once it leaves the stack. An
        // error value that is neither string nor number gives a null text, hence the fallback. A
        // chunk that returned values would leave them on the stack, so chunks store results in
        // globals instead.
        if (luaL_dostring(L, code.c_str()) != 0) {
            std::string message = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "(no message)";
            lua_pop(L, 1);
            return message;
        }
        return "";
    }
    // The global's value as text (numbers and booleans as Lua prints them).
    std::string global(const char* name) {
        // The stack goes from [value] to [value, tostring], and the insert turns it into
        // [tostring, value], the order lua_call needs. An unset global reads as "nil" instead of
        // failing. The call is unprotected, so a value whose tostring raises must not be read this
        // way.
        lua_getglobal(L, name);
        lua_getglobal(L, "tostring");
        lua_insert(L, -2);
        lua_call(L, 1, 1);
        std::string value = lua_tostring(L, -1);
        lua_pop(L, 1);
        return value;
    }

    // The expression is pasted after "value = ", so it must be a single Lua expression. A case
    // that needs statements first wraps them in a function that it calls at once.
    struct ValueCase {
        const char* expression;
        const char* value;  // as `tostring` gives it
    };
    // The ASSERT leaves only this helper, not the calling test: a case that raises skips the
    // remaining cases, while a case with a wrong value lets them run. The last result stays in the
    // global `value`, which keeps an object alive if the expression gave one.
    void expectValues(const std::vector<ValueCase>& cases) {
        for (const ValueCase& c : cases) {
            ASSERT_EQ(run(std::string("value = ") + c.expression), "") << c.expression;
            EXPECT_EQ(global("value"), c.value) << c.expression;
        }
    }

    // Both pointers are borrowed from the engine, so the fixture neither frees the instance nor
    // closes the state.
    engine::LuaEngine* _lua = nullptr;
    lua_State* L = nullptr;
};

TEST_F(LuaBindingsTest, EveryTypeNameIsRegistered) {
    // The check runs one way: each listed name must be registered, but a registered name absent
    // from the list goes unnoticed. A newly bound type has to be added here to be covered.
    const std::vector<const char*> names = {"AnimateNode",
                                            "AnimateCompletedDelegate",
                                            "ActionNode",
                                            "ActionNodeEventDelegate",
                                            "LuaGridView",
                                            "LuaTableView",
                                            "GameInfo",
                                            "BaseUnit",
                                            "CmdHandler",
                                            "CCBoxSizer",
                                            "ResourceManager",
                                            "CCGridView",
                                            "CCGridViewCell",
                                            "CCGridViewDataSource",
                                            "GameScene",
                                            "GDController",
                                            "ZovScene",
                                            "Audiomanager",
                                            "Panel",
                                            "GuideLayer",
                                            "CCNumberAction",
                                            "BYTE",
                                            "DWORD",
                                            "CCObject",
                                            "CCNode",
                                            "CCScene",
                                            "CCLayer",
                                            "CCScrollView",
                                            "CCScrollViewDelegate",
                                            "CCTableView",
                                            "CCTableViewCell",
                                            "CCTableViewDataSource",
                                            "CCActionInterval",
                                            "CCBAnimationManager",
                                            "CCNodeLoaderListener",
                                            "CCBMemberVariableAssigner",
                                            "CCBSelectorResolver",
                                            "CCPoint",
                                            "CCSize",
                                            "CCRect",
                                            "ccColor3B",
                                            "ccColor4B",
                                            "ccColor4F",
                                            "ccBlendFunc",
                                            "ccVertex2F",
                                            "ccVertex3F",
                                            "ccTex2F",
                                            "ccPointSprite",
                                            "ccQuad2",
                                            "ccQuad3",
                                            "ccV2F_C4B_T2F",
                                            "ccV2F_C4F_T2F",
                                            "ccV3F_C4B_T2F",
                                            "ccV2F_C4B_T2F_Quad",
                                            "ccV3F_C4B_T2F_Quad",
                                            "ccV2F_C4F_T2F_Quad",
                                            "ccT2F_Quad",
                                            "ccAnimationFrameData",
                                            "CCAction",
                                            "CCArray",
                                            "CCCamera",
                                            "CCGridBase",
                                            "CCGLProgram",
                                            "CCActionManager",
                                            "CCScheduler",
                                            "CCAffineTransform",
                                            "CCTouch",
                                            "CCEvent",
                                            "CCSet",
                                            "CCDictionary",
                                            "CCTexture2D"};
    // The type's metatable sits in the Lua registry under the type's name, so an unregistered name
    // yields nil instead of a table. Each lookup pushes one value, which is popped to keep the
    // stack level over the loop.
    for (const char* name : names) {
        luaL_getmetatable(L, name);
        EXPECT_TRUE(lua_istable(L, -1)) << name;
        lua_pop(L, 1);
    }
    // The same lookup must fail for a name that only marks a function parameter in the bindings.
    // If it were registered, it would be offered to scripts as a class.
    luaL_getmetatable(L, "LUA_FUNCTION");
    EXPECT_TRUE(lua_isnil(L, -1)) << "a function argument is no type";
    lua_pop(L, 1);
}

TEST_F(LuaBindingsTest, ConstantsReadTheirValues) {
    // The numbers are written out instead of being taken from the C++ enums, so renumbering an
    // enum fails here before it breaks scripts. The event modes and the alignments are separate
    // bits and add up without overlap: ALIGN_RIGHT with ALIGN_BOTTOM is 4 + 8 = 12.
    const std::vector<std::pair<const char*, int>> constants = {
        {"CCNode.kEventModeNone", 1},        {"CCNode.kEventModeNormal", 2},
        {"CCNode.kEventModeIgnoreEvent", 4}, {"CCNode.kEventModeBackGround", 8},
        {"CCNode.kEventModePassDrag", 16},   {"CCNode.kEventModeModel", 32},
        {"CCNode.kEventMaskModel", 64},      {"Audiomanager.Audio_Background", 0},
        {"Audiomanager.Audio_UIEffect", 1},  {"Audiomanager.Audio_SkillEffect", 2},
        {"Audiomanager.Audio_Max", 3},       {"CCBoxSizer.HORIZIONAL", 1},
        {"CCBoxSizer.VERTICLE", 2},          {"CCBoxSizer.GRID", 4},
        {"CCBoxSizer.ALIGN_NULL", 0},        {"CCBoxSizer.ALIGN_LEFT", 1},
        {"CCBoxSizer.ALIGN_TOP", 2},         {"CCBoxSizer.ALIGN_RIGHT", 4},
        {"CCBoxSizer.ALIGN_BOTTOM", 8},      {"CCBoxSizer.ALIGN_CENTER", 16},
        {"CCBoxSizer.ALIGN_EXPAND", 32},     {"kCCGridViewDirectionHorizontal", 0},
        {"kCCGridViewDirectionVertical", 1},
    };
    for (const auto& constant : constants) {
        ASSERT_EQ(run(std::string("value = ") + constant.first), "") << constant.first;
        // Comparing text works because this Lua prints an integral number without a decimal part,
        // so 16 reads "16" just as std::to_string writes it.
        EXPECT_EQ(global("value"), std::to_string(constant.second)) << constant.first;
    }
}

TEST_F(LuaBindingsTest, AWrongCallRaisesTheWrappersText) {
    // An empty error doubles as the mark of a call that must succeed, so a case cannot ask for a
    // failure without also naming some of its text.
    struct Case {
        const char* call;
        std::string error;  // "" when the call passes
    };
    // A colon call passes the object as argument #1, so the 'abc' given to turnToPanel is reported
    // as #2. The cases cover a wrong type, one argument too many, one too few, a non-function
    // where a function is due and nil for an object. Numeric text such as '7' passes, as Lua
    // converts it to a number.
    const std::vector<Case> cases = {
        {"g:turnToPanel('abc')",
         "error in function 'turnToPanel'.\n     argument #2 is 'string'; 'number' expected."},
        {"g:turnToPanel(7, 1)", "error in function 'turnToPanel'."},
        {"g:turnToPanel('7')", ""},
        {"g.turnToPanel(nil, 7)",
         "error in function 'turnToPanel'.\n     argument #1 is 'nil'; 'GDController' expected."},
        {"GDController.getStep(nil, 3)", "error in function 'getStep'."},
        {"GDController.getStep(nullController, 3)", "invalid 'self' in function 'getStep'"},
        {"g:setStep(3)", "error in function 'setStep'."},
        {"g:setDragPoints(CCPoint:new_local(1, 2), CCPoint:new_local(3, 4), 5)",
         "error in function 'setDragPoints'."},
        {"g:getTilePos(nil)", "error in function 'getTilePos'."},
    };
    // A value of the class whose object is null.
    auto** slot = static_cast<void**>(lua_newuserdata(L, sizeof(void*)));
    *slot = nullptr;
    // A tolua value is a userdata block holding one object pointer, and its metatable says which
    // class it is. With null in the block the type check accepts the value, so the call gets as
    // far as the "invalid 'self'" answer. The two set calls pop the metatable and the userdata,
    // leaving the stack as it was.
    luaL_getmetatable(L, "GDController");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "nullController");
    ASSERT_EQ(run("g = GDController:instance()"), "");
    for (const Case& c : cases) {
        // The pcall inside the chunk turns the wrapper's error into the globals `ok` and
        // `message`. The outer run must still succeed, which separates a refused call from a case
        // that does not even parse.
        ASSERT_EQ(run(std::string("ok, message = pcall(function() ") + c.call + " end)"), "") << c.call;
        if (c.error.empty()) {
            EXPECT_EQ(global("ok"), "true") << c.call << ": " << global("message");
        } else {
            EXPECT_EQ(global("ok"), "false") << c.call;
            // A substring search is used because the full message may carry more text around the
            // wrapper's own, and some cases give only its first line.
            EXPECT_NE(global("message").find(c.error), std::string::npos)
                << c.call << ": " << global("message");
        }
    }
}

TEST_F(LuaBindingsTest, TheFacadeIsTheSingletonAndAnswersThroughLua) {
    // Step 4 is never set, so it shows the answer for an unknown step, -1, next to the 7 stored
    // for step 3.
    ASSERT_EQ(run("g = GDController:instance(); g:setStep(3, 7); step = g:getStep(3); unset = g:getStep(4);"
                  "g:setBossRepel(false); repel = g:getBossRepel()"),
              "");
    lua_getglobal(L, "g");
    // Comparing the raw pointers shows that the script holds the very object C++ uses, not a copy,
    // so a change made on one side is seen on the other.
    EXPECT_EQ(tolua_tousertype(L, -1, nullptr), GDController::instance());
    lua_pop(L, 1);
    EXPECT_EQ(global("step"), "7");
    EXPECT_EQ(global("unset"), "-1");
    EXPECT_EQ(global("repel"), "false");
    EXPECT_FALSE(GDController::instance()->getBossRepel());
    // The second point, (3, 4), becomes the drag target. C++ cannot hold a Lua function directly,
    // so the third argument is kept as a positive reference number.
    ASSERT_EQ(run("g:setDragPoints(CCPoint:new_local(1, 2), CCPoint:new_local(3, 4), function() end)"), "");
    EXPECT_TRUE(GDController::instance()->getTwoPointStatus());
    EXPECT_GT(GDController::instance()->getDragHandler(), 0) << "the function became a reference";
    EXPECT_EQ(GDController::instance()->getDragTarget(), engine::Vec2(3, 4));
}

TEST_F(LuaBindingsTest, TheTilePositionIsANewPointLuaOwns) {
    ASSERT_EQ(run("p = GDController:instance():getTilePos(CCPoint:new_local(250, 370))"), "");
    lua_getglobal(L, "p");
    void* point = tolua_tousertype(L, -1, nullptr);
    ASSERT_NE(point, nullptr);
    lua_pop(L, 1);
    // tolua keeps the objects Lua must free in the registry table "tolua_gc", keyed by object
    // address as light userdata. A non-nil entry for this point means its finaliser will free it;
    // without one, each call would leak a point. The final pop removes both the entry and the
    // table.
    lua_pushstring(L, "tolua_gc");
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, point);
    lua_rawget(L, -2);
    EXPECT_FALSE(lua_isnil(L, -1)) << "collected by Lua";
    lua_pop(L, 2);
    EXPECT_EQ(run("x, y = p.x, p.y"), "");
    EXPECT_EQ(global("x"), "0") << "no battle: the zero point";
}

TEST_F(LuaBindingsTest, OverloadsFallBackAndReferencesComeBack) {
    // tolua++ enters an overloaded function at its last form and steps back to the earlier one
    // when the arguments do not fit. With no arguments the four-argument form refuses, and the
    // call still has to end in a sizer.
    ASSERT_EQ(run("sizer = CCBoxSizer:create(); kind = tolua.type(sizer)"), "");
    EXPECT_EQ(global("kind"), "CCBoxSizer") << "the first form, reached through the second's fallback";
    ASSERT_EQ(
        run("full = CCBoxSizer:create(CCBoxSizer.VERTICLE, CCBoxSizer.ALIGN_CENTER, CCSize:new_local(2, 3),"
            " CCSize:new_local(40, 50)); sizerType = full:getSizerType(); gap = full:getGap().height"),
        "");
    // The arguments arrive in order: VERTICLE is 2, and the first size, (2, 3), is the gap, so its
    // height reads 3 and not the 50 of the second size.
    EXPECT_EQ(global("sizerType"), "2");
    EXPECT_EQ(global("gap"), "3");
    // A string taken by reference is handed back as an extra result after the function's own. The
    // create call therefore answers the scene first and 'x' second.
    ASSERT_EQ(run("scene, name = ZovScene:create('x'); sceneKind = tolua.type(scene)"), "");
    EXPECT_EQ(global("sceneKind"), "ZovScene");
    EXPECT_EQ(global("name"), "x");
    // Here the handed-back string is the first result, so `given` receives 'y' straight from the
    // setter.
    ASSERT_EQ(run("given = scene:setName('y'); read = scene:getName()"), "");
    EXPECT_EQ(global("given"), "y");
    EXPECT_EQ(global("read"), "y");
}

// Records what the platform manager hands its handlers.
class RecordingHandler : public BaseMsgHandler {
  public:
    // Every id is kept in order of arrival, but only the latest message, copied so that it can be
    // read after the call has returned.
    void onRecevieMsgFromPlatform(int id, const PlatformMsg& msg) override {
        ids.push_back(id);
        last = msg;
    }
    // Empty on purpose for these checks: `ids` and `last` fill only through the other callback, so
    // traffic towards the platform cannot blur them.
    void onSendMsgToPlatform(int, const PlatformMsg&) override {}
    std::vector<int> ids;
    PlatformMsg last;
};

TEST_F(LuaBindingsTest, TheGlobalFunctionsReachThePlatformManager) {
    RecordingHandler handler;
    // The manager is given the address of a local object, so the matching removeHandler at the end
    // of the test must run before that object goes out of scope.
    PlatformMsgManager::instance()->addHandler(&handler);
    // The Lua table reaches the handler as a map of strings, so the number 7 arrives as the text
    // "7". The function itself answers 0.
    ASSERT_EQ(run("answer = sendMesssagFromLua(42, { kind = 'share', level = 7 })"), "");
    EXPECT_EQ(global("answer"), "0");
    ASSERT_EQ(handler.ids, std::vector<int>{42});
    EXPECT_EQ(handler.last.at("kind"), "share");
    EXPECT_EQ(handler.last.at("level"), "7");

    // The count is taken as a difference, so handlers that are already registered do not matter.
    const size_t before = PlatformMsgManager::instance()->handlerCount();
    ASSERT_EQ(run("function seen(id, t) seenId = id; seenKind = t.kind end; registerLuaHanldeFun(seen)"), "");
    EXPECT_EQ(PlatformMsgManager::instance()->handlerCount(), before + 1);
    // Goes the other way: the C++ map is turned into a Lua table and passed, with the id, to the
    // registered function. The globals are read right after, so the function must have run before
    // this call returns.
    PlatformMsgManager::instance()->sendMsgToPlatform(9, PlatformMsg{{"kind", "pay"}});
    EXPECT_EQ(global("seenId"), "9");
    EXPECT_EQ(global("seenKind"), "pay");
    EXPECT_NE(run("registerLuaHanldeFun(3)"), "") << "a number is no function";
    // Must come before `handler` leaves its scope, or the manager would keep a pointer to a dead
    // object.
    PlatformMsgManager::instance()->removeHandler(&handler);
}

TEST_F(LuaBindingsTest, AScriptMadeActionNodeLivesWhileTheSceneHoldsIt) {
    engine::Node* parent = engine::Node::create();
    // A node from create belongs to the autorelease pool. Without this extra reference, clearing
    // the pool below would free the parent while the test still uses it.
    parent->retain();
    _lua->pushObject(parent, "CCNode");
    lua_setglobal(L, "parent");
    // new_local makes Lua the owner of one reference and addChild adds the parent's. Setting n to
    // nil leaves the node to the collector, which must give up Lua's reference and not destroy the
    // object outright.
    ASSERT_EQ(run("local n = ActionNode:new_local(); parent:addChild(n); n = nil"), "");
    // A finalised value leaves the weak table of guards one cycle later, and
    // its guard is finalised the cycle after.
    ASSERT_EQ(run("parent = nil; for i = 1, 3 do collectgarbage('collect') end"), "");
    // Drops references still waiting in the pool, so that the count read below shows real holders
    // only.
    engine::AutoreleasePool::getCurrent()->clear();
    ASSERT_EQ(parent->getChildrenCount(), 1u) << "the scene still holds it";
    engine::Node* child = parent->getChildren().front();
    // Exactly one is the point: two would mean that Lua's reference leaked, while a count gone too
    // low would leave the parent with a freed child.
    EXPECT_EQ(child->getReferenceCount(), 1u) << "Lua's references are gone";
    EXPECT_NE(dynamic_cast<ActionNode*>(child), nullptr);
    parent->removeAllChildrenWithCleanup(true);  // the last reference: freed here (ASan watches)
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Balances the retain at the start of the test and gives up the last reference to the parent.
    parent->release();
}

TEST_F(LuaBindingsTest, DeleteReleasesOnceEvenWhenLuaOwnsTheValue) {
    engine::Node* parent = engine::Node::create();
    parent->retain();
    _lua->pushObject(parent, "CCNode");
    lua_setglobal(L, "parent");
    // The script's delete gives back Lua's reference at once, and the value is then still
    // collected. Its finaliser must see that the release has happened: a second one would take the
    // count from 1 to 0 and free a node the parent still lists.
    ASSERT_EQ(run("local n = ActionNode:new_local(); parent:addChild(n); n:delete(); n = nil;"
                  "for i = 1, 3 do collectgarbage('collect') end"),
              "");
    engine::AutoreleasePool::getCurrent()->clear();
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildren().front()->getReferenceCount(), 1u) << "released once, not twice";
    parent->removeAllChildrenWithCleanup(true);
    // The script's handle to the parent is collected while the C++ reference still holds the node,
    // so the finaliser meets a living object. Only then is that last reference released.
    ASSERT_EQ(run("parent = nil; collectgarbage('collect')"), "");
    engine::AutoreleasePool::getCurrent()->clear();
    parent->release();
}

TEST_F(LuaBindingsTest, TheModulesStandardEntryOpensIt) {
    // A state of its own shows that the entry needs nothing openLuaModules does. tolua_open has to
    // come first, since it creates the registry tables in which the module records its types.
    lua_State* fresh = luaL_newstate();
    luaL_openlibs(fresh);
    tolua_open(fresh);
    // By the convention for luaopen functions, the result is the number of values left on the
    // stack for the caller.
    EXPECT_EQ(luaopen_ZovJadri(fresh), 1);
    lua_getglobal(fresh, "GDController");
    EXPECT_TRUE(lua_istable(fresh, -1));
    lua_close(fresh);
}

TEST_F(LuaBindingsTest, GameClassesAnswerThroughLua) {
    // A stand-in view: a real one needs its body's layout.
    BaseUnit* unit = BattleTest::makeUnit<BattleTest::RecordingUnit>(1201, 41, 2);
    // Puts a C++ object into Lua under the given type name, which decides the methods it answers.
    // The three numbers given to makeUnit come back through three separate getters, so a swapped
    // pair would show.
    _lua->pushObject(unit, "BaseUnit");
    lua_setglobal(L, "unit");
    ASSERT_EQ(run("ids = unit:getBaseUnitId() .. ',' .. unit:getUnitId() .. ',' .. unit:getUnitType()"), "");
    EXPECT_EQ(global("ids"), "1201,41,2");
    // The status comes back as a BYTE object and not as a Lua number, so a script cannot compare
    // it with one directly.
    ASSERT_EQ(run("status = Audiomanager:instance():getAudioStatus(Audiomanager.Audio_UIEffect);"
                  "statusKind = tolua.type(status)"),
              "");
    EXPECT_EQ(global("statusKind"), "BYTE") << "a boxed copy";
    // The `==` holds because tolua hands out the same userdata when the same pointer is pushed
    // again. Where there is no scene, the null pointer reaches the script as nil and not as an
    // object wrapping null.
    ASSERT_EQ(
        run("same = CmdHandler:instance() == CmdHandler:instance(); noScene = GameScene:getGameScene(0)"),
        "");
    EXPECT_EQ(global("same"), "true");
    EXPECT_EQ(global("noScene"), "nil");
    ASSERT_EQ(run("layer = GuideLayer:create(); layerKind = tolua.type(layer); inited = layer:init()"), "");
    EXPECT_EQ(global("layerKind"), "GuideLayer");
    EXPECT_EQ(global("inited"), "true");
    ASSERT_EQ(run("unit = nil; layer = nil; status = nil; for i = 1, 3 do collectgarbage('collect') end"),
              "");
}

TEST_F(LuaBindingsTest, AVariableTakesOnlyItsType) {
    // Both the write and the read of p.x go through the class's variable functions, so the 5 is
    // stored in the C++ point and read back from there.
    ASSERT_EQ(run("p = CCPoint:new_local(1, 2); p.x = 5; x = p.x"), "");
    EXPECT_EQ(global("x"), "5");
    // The text 'abc' cannot become a number, so the assignment raises. The search would give npos
    // if the chunk ran or failed with some other message.
    EXPECT_NE(run("p.x = 'abc'").find("invalid type in variable assignment."), std::string::npos);
    ASSERT_EQ(run("p = nil; collectgarbage('collect')"), "");
}

// The member lookup of class values answers as tolua++'s own: a peer table
// first, then the class and its bases, variables through their getters, and
// number-like keys as indexes.
TEST_F(LuaBindingsTest, MemberLookupKeepsItsOrder) {
    // `g` and `peered` wrap the same facade, so 7 against 99 and "class" against "peer" can only
    // come from the peer table. The keys '1' and 1 take the index path, and `nan` and `inform`
    // look like the start of a number to C's text conversion; all of them must end as plain nil.
    const std::vector<ValueCase> cases = {
        {"tolua.type(g.getStep)", "function"}, {"g:getStep(3)", "7"},     {"tostring(g.noSuchMember)", "nil"},
        {"tostring(g['1'])", "nil"},           {"tostring(g[1])", "nil"}, {"tostring(g.nan)", "nil"},
        {"tostring(g.inform)", "nil"},         {"p.x + p.y", "3"},        {"node:getTag()", "41"},
        {"peered:getStep(3)", "99"},           {"peered.extra", "peer"},  {"g.extra", "class"},
    };
    // The field is put into the class table itself, so every value of the class sees it unless its
    // own peer has one of that name.
    ASSERT_EQ(run("g = GDController:instance(); g:setStep(3, 7); p = CCPoint:new_local(1, 2);"
                  "GDController.extra = 'class'; node = GuideLayer:create(); node:setTag(41)"),
              "");
    // A second value of the facade with a peer that shadows a method.
    auto** slot = static_cast<void**>(lua_newuserdata(L, sizeof(void*)));
    *slot = GDController::instance();
    // The userdata is built by hand because pushing the facade again would give back the cached
    // value `g`. Only a separate userdata can carry a peer that `g` does not share.
    luaL_getmetatable(L, "GDController");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "peered");
    ASSERT_EQ(run("tolua.setpeer(peered, { getStep = function() return 99 end, extra = 'peer' })"), "");
    expectValues(cases);
    // The class table outlives this test, so the added field is removed again; otherwise later
    // tests on this state would find it.
    ASSERT_EQ(run("GDController.extra = nil; node = nil; p = nil; peered = nil; collectgarbage('collect')"),
              "");
}

// A value of a derived class passes the base class's object check.
TEST_F(LuaBindingsTest, ABaseMethodTakesADerivedObject) {
    // Calling the method through the CCNode table with a dot skips the lookup in the derived
    // class. What is tested is the base wrapper's own check, which has to accept a GuideLayer as a
    // CCNode.
    ASSERT_EQ(run("layer = GuideLayer:create(); CCNode.setTag(layer, 12); tag = CCNode.getTag(layer)"), "");
    EXPECT_EQ(global("tag"), "12");
    // The reverse case: a point is an object too, but CCNode is not among its bases, so the call
    // must raise.
    ASSERT_EQ(run("ok = pcall(CCNode.getTag, CCPoint:new_local(1, 2))"), "");
    EXPECT_EQ(global("ok"), "false");
    ASSERT_EQ(run("layer = nil; collectgarbage('collect')"), "");
}

TEST_F(LuaBindingsTest, AGuideLayersMasksOutliveTheClearingOfItsChildren) {
    // The mask goes into a container node inside the layer, while `other` becomes a direct child.
    // The layer thus has two children of its own before it is cleared.
    ASSERT_EQ(run("layer = GuideLayer:create(); mask = CCNode:create(); other = CCNode:create();"
                  "layer:addMask(mask); layer:addChild(other); layer:addMask(nil)"),
              "");
    lua_getglobal(L, "layer");
    auto* layer = static_cast<GuideLayer*>(tolua_tousertype(L, -1, nullptr));
    lua_pop(L, 1);
    ASSERT_NE(layer, nullptr);
    engine::Node* masks = layer->getMaskContainer();
    ASSERT_NE(masks, nullptr);
    EXPECT_EQ(masks->getParent(), layer);
    EXPECT_EQ(masks->getChildrenCount(), 1u) << "nil is no mask";
    // Clearing removes `other` but must leave the container in place, so the count falls from 2 to
    // 1. The pointer checks that follow make sure it is the same container and not a new one.
    ASSERT_EQ(run("layer:removeAllChildrenWithCleanup(true); left = layer:getChildrenCount()"), "");
    EXPECT_EQ(global("left"), "1") << "only the container stays";
    EXPECT_EQ(layer->getMaskContainer(), masks);
    EXPECT_EQ(masks->getParent(), layer);
    EXPECT_EQ(masks->getChildrenCount(), 1u) << "its mask too";
    // removeMask empties the container and does not detach it, so the container has no children
    // while the layer still counts one.
    ASSERT_EQ(run("layer:removeMask(); left = layer:getChildrenCount()"), "");
    EXPECT_EQ(masks->getChildrenCount(), 0u);
    EXPECT_EQ(global("left"), "1") << "the container stays for the layer's life";
    // new_local runs only the constructor path, without create, and yet addMask must work at once.
    ASSERT_EQ(run("made = GuideLayer:new_local(); made:addMask(CCNode:create())"), "");
    lua_getglobal(L, "made");
    auto* made = static_cast<GuideLayer*>(tolua_tousertype(L, -1, nullptr));
    lua_pop(L, 1);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->getMaskContainer(), nullptr) << "a script-made layer has its container too";
    EXPECT_EQ(made->getMaskContainer()->getChildrenCount(), 1u);
    ASSERT_EQ(run("layer = nil; mask = nil; other = nil; made = nil; for i = 1, 3 do "
                  "collectgarbage('collect') end"),
              "");
}

TEST_F(LuaBindingsTest, TheOperationsTheClassesGainedAnswerThroughLua) {
    // The flag is changed from Lua and read from the C++ field, first to false and then to true,
    // so neither result can be just the default.
    ASSERT_EQ(run("node = AnimateNode:new_local(); node:setAnimateAutoRemove(false)"), "");
    lua_getglobal(L, "node");
    auto* node = static_cast<AnimateNode*>(tolua_tousertype(L, -1, nullptr));
    lua_pop(L, 1);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->m_bAutoRemove);
    ASSERT_EQ(run("node:setAnimateAutoRemove(true)"), "");
    EXPECT_TRUE(node->m_bAutoRemove);

    ASSERT_EQ(run("audio = Audiomanager:instance(); audio:setResourcePath('sound/voice');"
                  "path = audio:getResourcePath()"),
              "");
    EXPECT_EQ(global("path"), "sound/voice");
    EXPECT_EQ(Audiomanager::instance()->getResourcePath(), "sound/voice");
    // The setter takes one string, so a second argument must raise an error instead of being
    // dropped silently.
    EXPECT_NE(run("audio:setResourcePath(3, 4)"), "");

    ASSERT_EQ(
        run("sizer = CCBoxSizer:create(CCBoxSizer.HORIZIONAL, CCBoxSizer.ALIGN_LEFT, CCSize:new_local(2, 0),"
            " CCSize:new_local(0, 0)); child = CCNode:create(); sizer:insertLayoutChild(child, 3);"
            "sizer:insertLayoutChild(child, 5); sizer:insertLayoutChild(nil, 1); minimum = "
            "sizer:calculateMinSize();"
            "minimumKind = tolua.type(minimum)"),
        "");
    lua_getglobal(L, "sizer");
    auto* sizer = static_cast<CCBoxSizer*>(tolua_tousertype(L, -1, nullptr));
    lua_pop(L, 1);
    ASSERT_NE(sizer, nullptr);
    // The same child is inserted with order 3 and again with order 5. The second call must update
    // the existing entry: two entries would lay the node out twice.
    ASSERT_EQ(sizer->getLayoutChildren().size(), 1u) << "one entry per node; nil adds none";
    EXPECT_EQ(sizer->getLayoutChildren()[0]->getLayoutOrder(), 5) << "the later order holds";
    EXPECT_EQ(global("minimumKind"), "CCSize") << "a size Lua owns";
    ASSERT_EQ(run("node = nil; sizer = nil; child = nil; minimum = nil; audio = nil;"
                  "for i = 1, 3 do collectgarbage('collect') end"),
              "");
}

TEST_F(LuaBindingsTest, AScriptMadeGridKeepsItsColumnsAndRows) {
    // The script reads the column count before setting it, so 0 is the starting value. The row
    // count goes from 2 to -4, which is stored as 0, and asking for a cell in a grid that shows
    // nothing answers nil.
    ASSERT_EQ(run("grid = CCGridView:new_local(); kind = tolua.type(grid); before = grid:getColumn();"
                  "grid:setColumn(3); grid:setRow(2); columns = grid:getColumn(); rows = grid:getRow();"
                  "grid:setRow(-4); cleared = grid:getRow(); cell = grid:gridCellAtIndex(0);"
                  "source = grid.__CCTableViewDataSource__; sourceKind = tolua.type(source)"),
              "");
    lua_getglobal(L, "grid");
    auto* grid = static_cast<CCGridView*>(tolua_tousertype(L, -1, nullptr));
    lua_pop(L, 1);
    lua_getglobal(L, "source");
    // The `__CCTableViewDataSource__` field gives the same object seen as one of its other bases.
    void* source = tolua_tousertype(L, -1, nullptr);
    lua_pop(L, 1);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(global("sourceKind"), "CCTableViewDataSource");
    // With several bases, a base part can lie at a different address from the whole object, so the
    // expected pointer comes from a static_cast. A binding that passed the grid's own address on
    // unchanged would make virtual calls go astray.
    EXPECT_EQ(source, static_cast<engine::TableViewDataSource*>(grid))
        << "the grid seen as its table's data source";
    EXPECT_EQ(global("kind"), "CCGridView");
    EXPECT_EQ(global("before"), "0");
    EXPECT_EQ(global("columns"), "3");
    EXPECT_EQ(global("rows"), "2");
    EXPECT_EQ(global("cleared"), "0") << "no negative count";
    EXPECT_EQ(global("cell"), "nil") << "no line on screen";
    // A grid Lua does not own, deleted by the script, and one Lua owns.
    engine::Node* parent = engine::Node::create();
    parent->retain();
    _lua->pushObject(parent, "CCNode");
    lua_setglobal(L, "parent");
    // Unlike new_local, new leaves the object outside Lua's care, so only the script's delete
    // gives up the reference it was created with. The grid dropped in the same chunk is Lua's own
    // and is freed by the collector.
    ASSERT_EQ(run("local owned = CCGridView:new(); parent:addChild(owned); owned:delete(); owned = nil;"
                  "grid = nil; source = nil; for i = 1, 3 do collectgarbage('collect') end"),
              "");
    engine::AutoreleasePool::getCurrent()->clear();
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildren().front()->getReferenceCount(), 1u) << "only the parent holds it";
    parent->removeAllChildrenWithCleanup(true);  // freed here (ASan watches)
    ASSERT_EQ(run("parent = nil; collectgarbage('collect')"), "");
    engine::AutoreleasePool::getCurrent()->clear();
    parent->release();
}

TEST_F(LuaBindingsTest, TheEnginesListAndTextConstantsReadTheStandInsValues) {
    // The scroll and fill values come from the engine's enums, so the binding has to agree with
    // whatever they hold. The alignments are fixed numbers that scripts rely on.
    const std::vector<std::pair<const char*, int>> constants = {
        {"kCCScrollViewDirectionHorizontal", engine::ScrollView::HORIZONTAL},
        {"kCCScrollViewDirectionVertical", engine::ScrollView::VERTICAL},
        {"kCCScrollViewDirectionBoth", engine::ScrollView::BOTH},
        {"kCCTableViewFillTopDown", engine::TableView::TOP_DOWN},
        {"kCCTableViewFillBottomUp", engine::TableView::BOTTOM_UP},
        {"kCCTextAlignmentLeft", 0},
        {"kCCTextAlignmentCenter", 1},
        {"kCCTextAlignmentRight", 2},
        {"kCCVerticalTextAlignmentTop", 0},
        {"kCCVerticalTextAlignmentCenter", 1},
        {"kCCVerticalTextAlignmentBottom", 2},
    };
    for (const auto& constant : constants) {
        ASSERT_EQ(run(std::string("value = ") + constant.first), "") << constant.first;
        EXPECT_EQ(global("value"), std::to_string(constant.second)) << constant.first;
    }
}

TEST_F(LuaBindingsTest, TheColourConstructorsAnswerValuesLuaOwns) {
    // Byte colours turn into fractions of 255: 51 / 255 is 0.2, which a float holds only roughly,
    // so the case multiplies back, adds 0.5 and floors to get 51 again. A colour without alpha
    // becomes fully opaque, 1. Values like 0.25 are exact in binary and can be compared as text.
    // The last two cases show a class that scripts can create but not delete by hand.
    const std::vector<ValueCase> cases = {
        {"tolua.type(ccc3(1, 2, 3))", "ccColor3B"},
        {"ccc3(1, 2, 3).g", "2"},
        {"ccc4(1, 2, 3, 4).a", "4"},
        {"ccc4f(0.5, 0.25, 0, 1).g", "0.25"},
        {"math.floor(ccc4FFromccc3B(ccc3(255, 0, 51)).b * 255 + 0.5)", "51"},
        {"ccc4FFromccc3B(ccc3(255, 0, 51)).a", "1"},
        {"math.floor(ccc4FFromccc4B(ccc4(0, 255, 0, 51)).a * 255 + 0.5)", "51"},
        {"ccc4FEqual(ccc4f(1, 0, 0, 1), ccc4FFromccc4B(ccc4(255, 0, 0, 255)))", "true"},
        {"ccc4FEqual(ccc4f(1, 0, 0, 1), ccc4f(1, 0, 0, 0.5))", "false"},
        {"ccColor3B:new_local().r", "255"},
        {"ccBlendFunc:new_local().src", "770"},
        {"tostring(ResourceManager.delete)", "nil"},
        {"tolua.type(ResourceManager:new_local())", "ResourceManager"},
    };
    expectValues(cases);
    ASSERT_EQ(run("c = ccc3(1, 2, 3)"), "");
    lua_getglobal(L, "c");
    void* colour = tolua_tousertype(L, -1, nullptr);
    lua_pop(L, 1);
    // Looks the colour's address up in the "tolua_gc" table, as for the tile position: an entry
    // means that Lua frees this value. The constructor returns by value, so the binding has to
    // make a copy that outlives the call.
    lua_pushstring(L, "tolua_gc");
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, colour);
    lua_rawget(L, -2);
    EXPECT_FALSE(lua_isnil(L, -1)) << "a copy Lua collects";
    lua_pop(L, 2);
    // A missing colour must raise an error; the comparison works on values and has nothing
    // sensible to answer for nil.
    EXPECT_NE(run("ccc4FEqual(ccc4f(1, 0, 0, 1), nil)"), "");
    ASSERT_EQ(run("c = nil; value = nil; for i = 1, 3 do collectgarbage('collect') end"), "");
}

// The member lookup follows what scripts do to classes and values after the
// module opened: methods a script adds to a base or overrides in a derived
// class, fields a value keeps in its peer, and the variables of a base.
TEST_F(LuaBindingsTest, MemberLookupFollowsScriptsPeersAndBases) {
    // scriptTag adds 1 to the object's own tag, so 6 and 2 prove that one function added to the
    // base serves both layers with the right self. `note` shows on `layer` alone, because a
    // value's own fields are not shared with its class.
    const std::vector<ValueCase> cases = {
        {"layer:getTag()", "5"},
        {"layer:scriptTag()", "6"},
        {"layer.note", "peer"},
        {"plain.note", "nil"},
        {"plain:scriptTag()", "2"},
        {"tolua.type(action.__AnimateCompletedDelegate__)", "AnimateCompletedDelegate"},
        {"action:getTag()", "9"},
        {"tolua.type(grid.__CCTableViewDataSource__)", "CCTableViewDataSource"},
        {"tolua.type(grid.__CCGridViewDataSource__)", "CCGridViewDataSource"},
        {"grid:getTag()", "4"},
        {"rect.size.width", "30"},
    };
    // The order matters: the layers exist before scriptTag is added to their base, so the lookup
    // has to find methods that appeared after the values were made. Each step is a chunk of its
    // own, so what later steps need is kept in globals.
    const std::vector<const char*> setup = {
        "layer = GuideLayer:create(); layer:setTag(5); plain = GuideLayer:create(); plain:setTag(1)",
        "action = ActionNode:new_local(); action:setTag(9)",
        "grid = LuaGridView:create(function() return 0 end, CCSize:new_local(10, 10), nil); grid:setTag(4)",
        "rect = CCRect:new_local(1, 2, 30, 40)",
        // tolua++ takes a new field only into a class without a base.
        "function CCObject:scriptTag() return self:getTag() + 1 end",
        "layer.note = 'peer'",
    };
    for (const char* step : setup) {
        ASSERT_EQ(run(step), "") << step;
    }
    expectValues(cases);
    // A derived class's own method, added now, comes before its base's; a
    // method replaced in the class is the one the next call finds.
    ASSERT_EQ(
        run("rawset(GuideLayer, 'getTag', function() return 77 end); overridden = plain:getTag();"
            "base = CCNode.getTag(plain); local saved = GDController.getStep;"
            "GDController.getStep = function() return 55 end; replaced = GDController:instance():getStep(3);"
            "GDController.getStep = saved; rawset(GuideLayer, 'getTag', nil); CCObject.scriptTag = nil;"
            "restored = plain:getTag()"),
        "");
    // rawset writes into the class table directly, past the handler that would refuse or redirect
    // the field. The new method answers 77 for `plain`, yet the call through CCNode still reads
    // the real tag, 1.
    EXPECT_EQ(global("overridden"), "77");
    EXPECT_EQ(global("base"), "1");
    EXPECT_EQ(global("replaced"), "55");
    // Once the override is gone, the lookup must return to the inherited method; a remembered 77
    // or nil would fail here.
    EXPECT_EQ(global("restored"), "1");
    // A variable of a class comes before a method of that name in its base.
    ASSERT_EQ(run("rawset(CCNode, '__CCTableViewDataSource__', function() end);"
                  "shadowed = tolua.type(grid.__CCTableViewDataSource__);"
                  "rawset(CCNode, '__CCTableViewDataSource__', nil)"),
              "");
    // The lookup tries a class's methods and variables before it moves to the base. If it searched
    // the methods of the whole chain first, the function placed in CCNode would win.
    EXPECT_EQ(global("shadowed"), "CCTableViewDataSource");
    ASSERT_EQ(
        run("layer = nil; plain = nil; action = nil; grid = nil; rect = nil; collectgarbage('collect')"), "");
}

// The object check tells a value of the method's class from everything else:
// a value of another class, a class table (even one whose metatable is the
// method's class), nil and a null object keep their own answers.
TEST_F(LuaBindingsTest, TheObjectCheckRefusesWhatIsNoValueOfTheClass) {
    struct Case {
        const char* call;
        std::string error;  // "" when the call passes
    };
    // The class tables are the awkward cases: GuideLayer's table has a metatable that leads to the
    // method's class, so a check that looked only at the metatable would take the table for an
    // object. The two calls that pass real objects show that the check is not simply refusing
    // everything.
    const std::vector<Case> cases = {
        {"GDController.getStep(CCPoint:new_local(1, 2), 3)",
         "error in function 'getStep'.\n     argument #1 is 'CCPoint'; 'GDController' expected."},
        {"CCLayer.unregisterScriptTouchHandler(GuideLayer)",
         "error in function 'unregisterScriptTouchHandler'."},
        {"GDController.getStep(GDController, 3)", "error in function 'getStep'."},
        {"GDController.getStep('text', 3)", "error in function 'getStep'."},
        {"GDController.getStep()", "error in function 'getStep'."},
        {"CCLayer.unregisterScriptTouchHandler(GuideLayer:create())", ""},
        {"GDController.getStep(GDController:instance(), 3)", ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(run(std::string("ok, message = pcall(function() return ") + c.call + " end)"), "")
            << c.call;
        if (c.error.empty()) {
            EXPECT_EQ(global("ok"), "true") << c.call << ": " << global("message");
        } else {
            EXPECT_EQ(global("ok"), "false") << c.call;
            EXPECT_NE(global("message").find(c.error), std::string::npos)
                << c.call << ": " << global("message");
            // The type check has to refuse these values before any object pointer is read. An
            // "invalid 'self'" message would mean that the value was accepted as an object of the
            // class and only then found to be null.
            EXPECT_EQ(global("message").find("invalid 'self'"), std::string::npos) << c.call;
        }
    }
}

// Number arguments read as the binding library reads them: zero, numeric
// text and a variable's new value; an object method's three overloads each
// reach their own form.
TEST_F(LuaBindingsTest, NumbersAndOverloadsReachTheCallAsGiven) {
    // Zero must count as a real step and a real value, not as a missing argument. '5' and '6' are
    // texts that convert to numbers, and -1 asks for a step that was never set, so the answer is
    // again -1.
    ASSERT_EQ(run("g = GDController:instance(); g:setStep(0, 0); zero = g:getStep(0);"
                  "g:setStep('5', '6'); fromText = g:getStep(5); negative = g:getStep(-1);"
                  "p = CCPoint:new_local(1, 2); p.x = '6'; x = p.x"),
              "");
    EXPECT_EQ(global("zero"), "0");
    EXPECT_EQ(global("fromText"), "6");
    EXPECT_EQ(global("negative"), "-1");
    EXPECT_EQ(global("x"), "6");
    // Read from C++ as well, to show that the numeric text was stored as the integer 6 under step
    // 5.
    EXPECT_EQ(GDController::instance()->getStep(5), 6);
    ASSERT_EQ(
        run("sizer = CCBoxSizer:create(); a = CCNode:create(); b = CCNode:create(); c = CCNode:create();"
            "sizer:addChild(a); sizer:addChild(b, 3); sizer:addChild(c, 4, 12);"
            "count = sizer:getChildrenCount(); bOrder = b:getZOrder(); cOrder = c:getZOrder(); cTag = "
            "c:getTag();"
            "same = sizer:getChildByTag(12) == c"),
        "");
    // Three calls give three children, one for each form: node alone, node with order, and node
    // with order and tag. A call landing in the wrong form would lose the order 3, or the 4 and
    // 12.
    EXPECT_EQ(global("count"), "3");
    EXPECT_EQ(global("bOrder"), "3");
    EXPECT_EQ(global("cOrder"), "4");
    EXPECT_EQ(global("cTag"), "12");
    // Looking a child up by tag gives back the same userdata as `c`, so scripts may compare nodes
    // with ==.
    EXPECT_EQ(global("same"), "true");
    ASSERT_EQ(run("sizer = nil; a = nil; b = nil; c = nil; p = nil; collectgarbage('collect')"), "");
}

// Every state that opens the module gets its own classes: the methods there
// check against that state's classes.
TEST_F(LuaBindingsTest, ASecondStateAnswersThroughItsOwnClasses) {
    lua_State* fresh = luaL_newstate();
    luaL_openlibs(fresh);
    tolua_open(fresh);
    ASSERT_EQ(luaopen_ZovJadri(fresh), 1);
    // The facade is one C++ object shared by all states, so the step set here is visible to the
    // script in the new state. Only the classes and their type checks belong to each state.
    GDController::instance()->SetGuideStep(8, 2, false);
    // 3 + 4 gives the sum 7, and the step reads back as 2. The pcall hands a point to a facade
    // method and must fail, which requires the wrapper to compare against this state's own class
    // tables.
    ASSERT_EQ(luaL_dostring(fresh,
                            "p = CCPoint:new_local(3, 4); sum = p.x + p.y;"
                            "step = GDController:instance():getStep(8);"
                            "ok = pcall(GDController.getStep, p, 8)"),
              0)
        << lua_tostring(fresh, -1);
    // The values read below are left on the stack, as closing the state discards them along with
    // everything else.
    lua_getglobal(fresh, "sum");
    EXPECT_EQ(lua_tonumber(fresh, -1), 7);
    lua_getglobal(fresh, "step");
    EXPECT_EQ(lua_tonumber(fresh, -1), 2);
    lua_getglobal(fresh, "ok");
    EXPECT_FALSE(lua_toboolean(fresh, -1));
    lua_close(fresh);
}

// The engine's node, scroll view, table view and cell answer every operation
// a script calls on them, and the vertex, texture and quad values carry their
// fields.
TEST_F(LuaBindingsTest, TheEnginesKindsAnswerTheirOperationsThroughLua) {
    // Each entry builds one group of objects in globals. Out-of-range settings are mixed in on
    // purpose: direction 7 and fill order 9 must be ignored, leaving the valid setting made just
    // before them.
    const std::vector<const char*> setup = {
        "n = CCNode:create(); n:setContentSize(CCSize:new_local(40, 20)); n:setPosition(10, 5);"
        "n:setScale(2); box = n:boundingBox(); n:setOpacity(128); n:setColor(ccc3(1, 2, 3));"
        "n:removeChildByTag(1); world = n:convertToWorldSpace(CCPoint:new_local(1, 1))",
        "action = CCNumberAction:create(1, 0, 10, '%d'); ran = n:runAction(action);"
        "running = n:getNumberOfRunningActions(); byTag = n:getActionByTag(5)",
        "sv = CCScrollView:create(CCSize:new_local(100, 100), nil);"
        "sv:setDirection(kCCScrollViewDirectionVertical); sv:setDirection(7);"
        "sv:setContentSize(CCSize:new_local(100, 300)); sv:setContentOffset(CCPoint:new_local(0, -100));"
        "middlePage = sv:isFirstOrEndPage(); sv:setContentOffset(CCPoint:new_local(0, 0));"
        "edgePage = sv:isFirstOrEndPage(); sv:setFirstOrEndPage(false); setPage = sv:isFirstOrEndPage();"
        "lowest = sv:minContainerOffset()",
        "tv = CCTableView:create(); tv:setVerticalFillOrder(kCCTableViewFillTopDown); "
        "tv:setVerticalFillOrder(9);"
        "tv:setKeepsRecycledCells(true); cell = CCTableViewCell:create(); cell:setIdx(3)",
        "v2 = vertex2(1.5, 2); v3 = vertex3(1, 2, 3); t2 = tex2(0.25, 0.75);"
        "quad = ccV2F_C4B_T2F_Quad:new_local(); quad.tl.vertices = vertex2(4, 5); quad.tl.colors.a = 7;"
        "quad.tl.texCoords = tex2(0.5, 1); frame = ccAnimationFrameData:new_local(); frame.delay = 0.5;"
        "frame.texCoords.br = tex2(1, 0); sprite = ccPointSprite:new_local(); sprite.size = 3",
    };
    for (const char* step : setup) {
        ASSERT_EQ(run(step), "") << step;
    }
    // The box keeps its origin at the position (10, 5) and doubles 40 by 20 to 80 by 40; the point
    // (1, 1) becomes 2 * 1 + 10 = 12 and 2 * 1 + 5 = 7. The scroll view shows 100 of 300 units, so
    // its lowest offset is 100 - 300 = -200: -100 lies between the ends and 0 is an end. Tag 5 was
    // never given to the action, so the search finds nil.
    const std::vector<ValueCase> cases = {
        {"box.origin.x .. ',' .. box.origin.y .. ',' .. box.size.width .. ',' .. box.size.height",
         "10,5,80,40"},
        {"n:getScaleY()", "2"},
        {"n:getOpacity()", "128"},
        {"n:getColor().b", "3"},
        {"world.x .. ',' .. world.y", "12,7"},
        {"ran == action", "true"},
        {"running", "1"},
        {"tostring(byTag)", "nil"},
        {"sv:getDirection()", "1"},
        {"middlePage", "false"},
        {"edgePage", "true"},
        {"setPage", "false"},
        {"lowest.y", "-200"},
        {"sv:getContainer():getContentSize().height", "300"},
        {"tv:getVerticalFillOrder()", "0"},
        {"tv:keepsRecycledCells()", "true"},
        {"tv:getNumberOfCells()", "0"},
        {"tostring(tv:cellAtIndex(0))", "nil"},
        {"cell:getIdx()", "3"},
        {"cell:isParked()", "false"},
        {"tolua.type(v2) .. ',' .. v2.x .. ',' .. v2.y", "ccVertex2F,1.5,2"},
        {"tolua.type(v3) .. ',' .. v3.z", "ccVertex3F,3"},
        {"tolua.type(t2) .. ',' .. t2.u .. ',' .. t2.v", "ccTex2F,0.25,0.75"},
        {"quad.tl.vertices.y .. ',' .. quad.tl.colors.a .. ',' .. quad.tl.texCoords.v", "5,7,1"},
        {"quad.br.colors.a", "255"},
        {"frame.delay .. ',' .. frame.texCoords.br.u .. ',' .. frame.size.width", "0.5,1,0"},
        {"sprite.size .. ',' .. sprite.pos.x", "3,0"},
    };
    expectValues(cases);
    // The constructors' values are copies Lua collects.
    lua_getglobal(L, "v2");
    void* vertex = tolua_tousertype(L, -1, nullptr);
    lua_pop(L, 1);
    // Shows through the same registry table that the vertex helper's result is Lua's to free.
    lua_pushstring(L, "tolua_gc");
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, vertex);
    lua_rawget(L, -2);
    EXPECT_FALSE(lua_isnil(L, -1)) << "a copy Lua collects";
    lua_pop(L, 2);
    // The action counted as running above must be gone at once, not only after the next frame.
    ASSERT_EQ(run("n:stopAllActions(); stopped = n:getNumberOfRunningActions()"), "");
    EXPECT_EQ(global("stopped"), "0");
    ASSERT_EQ(
        run("n = nil; box = nil; world = nil; action = nil; ran = nil; sv = nil; lowest = nil; tv = nil;"
            "cell = nil; v2 = nil; v3 = nil; t2 = nil; quad = nil; frame = nil; sprite = nil; value = nil;"
            "for i = 1, 3 do collectgarbage('collect') end"),
        "");
}

// A script's number reaches an integer parameter or field by one rule: an
// integral number converts modulo the type's width, a fraction is cut toward
// zero, and NaN, the infinities and numbers beyond the 64-bit range are the
// wrapper's argument error. The sanitizers check every conversion.
TEST_F(LuaBindingsTest, NumbersReachIntegersByOneDefinedRule) {
    ASSERT_EQ(run("g = GDController:instance(); cell = CCTableViewCell:create(); parent = CCNode:create()"),
              "");
    // Bytes keep the low 8 bits: -1 gives 255, 256 gives 0 and 511 gives 255. The fraction goes
    // first, so -0.5 becomes 0 and -1.5 becomes -1, then 255. A step is a signed 32-bit value:
    // 4294967295 reads as -1, and -2^63 has only zeros in its low 32 bits. The cell index is
    // unsigned, so -1 becomes 4294967295. Assigning to a field follows the same rule.
    const std::vector<ValueCase> cases = {
        {"ccc3(-1, 256, 2.9).r", "255"},
        {"ccc3(-1, 256, 2.9).g", "0"},
        {"ccc3(-1, 256, 2.9).b", "2"},
        {"ccc3(-0.5, -1.5, 511).r .. ',' .. ccc3(-0.5, -1.5, 511).g .. ',' .. ccc3(-0.5, -1.5, 511).b",
         "0,255,255"},
        {"(function() g:setStep(3, 4294967295); return g:getStep(3) end)()", "-1"},
        {"(function() g:setStep(3, 2^31); return g:getStep(3) end)()", "-2147483648"},
        {"(function() g:setStep(3, -2^63); return g:getStep(3) end)()", "0"},
        {"(function() g:setStep(3, -7.9); return g:getStep(3) end)()", "-7"},
        {"(function() cell:setIdx(-1); return cell:getIdx() end)()", "4294967295"},
        {"(function() cell:setIdx(2^32 + 5); return cell:getIdx() end)()", "5"},
        {"(function() local c = ccc3(1, 2, 3); c.g = -2; return c.g end)()", "254"},
    };
    expectValues(cases);

    // Every call here must fail, so unlike the mixed tables above there is no empty text for
    // success.
    struct ErrorCase {
        const char* call;
        const char* error;
    };
    // 2^63 is the first number too large for a signed 64-bit integer and is refused, while -2^63
    // still fits and is accepted above. The ccc functions are called without an object, so their
    // first colour part is argument #1. An assignment has no argument number and answers with its
    // own text.
    const std::vector<ErrorCase> errors = {
        {"ccc3(0/0, 0, 0)",
         "error in function 'ccc3'.\n     argument #1 is 'number'; 'number in the 64-bit integer range' "
         "expected."},
        {"ccc3(0, math.huge, 0)", "argument #2 is 'number'; 'number in the 64-bit integer range' expected."},
        {"ccc4(0, 0, 0, -math.huge)", "argument #4 is 'number'"},
        {"Audiomanager:instance():stopAudioType(2^63)", "error in function 'stopAudioType'."},
        {"Audiomanager:instance():stopAudioType(1e300)", "error in function 'stopAudioType'."},
        {"g:setStep(0/0, 1)", "error in function 'setStep'."},
        {"cell:setIdx(-1e20)", "error in function 'setIdx'."},
        {"parent:addChild(CCNode:create(), 0/0)", "error in function 'addChild'."},
        {"local c = ccc3(1, 2, 3); c.r = 0/0", "invalid type in variable assignment."},
        {"local c = ccBlendFunc:new_local(); c.src = -math.huge", "invalid type in variable assignment."},
    };
    for (const ErrorCase& c : errors) {
        ASSERT_EQ(run(std::string("ok, message = pcall(function() ") + c.call + " end)"), "") << c.call;
        EXPECT_EQ(global("ok"), "false") << c.call;
        EXPECT_NE(global("message").find(c.error), std::string::npos) << c.call << ": " << global("message");
    }
    // The refusal has to come before any effect. addChild has shorter forms, so a bad order must
    // not make the call fall back to one that adds the node anyway, and a refused field write must
    // leave the 1 in place.
    ASSERT_EQ(run("children = parent:getChildrenCount(); c = ccc3(1, 2, 3); pcall(function() c.r = 0/0 end);"
                  "r = c.r"),
              "");
    EXPECT_EQ(global("children"), "0") << "the refused call added nothing";
    EXPECT_EQ(global("r"), "1") << "the refused assignment changed nothing";
    ASSERT_EQ(
        run("cell = nil; parent = nil; c = nil; value = nil; for i = 1, 3 do collectgarbage('collect') end"),
        "");
}

// -1 means every audio type to the audio manager, whatever the processor.
TEST_F(LuaBindingsTest, StoppingAudioTypeMinusOneStopsEveryType) {
    // Starts from a new audio engine, so that the recorded calls compared below come from this
    // test alone.
    engine::SimpleAudioEngine::end();
    Audiomanager* audio = Audiomanager::instance();
    audio->addAudioTypeSoundForTest(0, 7, 0);
    audio->addAudioTypeSoundForTest(1, 5, 11);
    audio->addAudioTypeSoundForTest(2, 6, 12);
    ASSERT_EQ(run("Audiomanager:instance():stopAudioType(-1)"), "");
    // After the call, the status asked for all types together must read as stopped, so no single
    // type may still count as playing.
    EXPECT_EQ(audio->getAudioStatus(Audiomanager::kAllTypes), Audiomanager::Stopped);
    EXPECT_EQ(audio->audioTypeSoundCount(1), 0u);
    EXPECT_EQ(audio->audioTypeSoundCount(2), 0u);
    EXPECT_EQ(audio->audioTypeSoundCount(0), 1u) << "the music's list stays";
    const std::vector<std::string> calls = {"stopAllEffects", "stopBackgroundMusic"};
    // The comparison is exact and in order: effects are stopped before the music, each with a
    // single engine call and not once per sound.
    EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->getCalls(), calls);
    EXPECT_NE(run("Audiomanager:instance():stopAudioType(0/0)").find("error in function 'stopAudioType'."),
              std::string::npos)
        << "no type at all";
    // The list is unchanged after the NaN call, which shows that the argument was refused before
    // the manager did anything.
    EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->getCalls(), calls);
    // Both singletons are dropped, so the sounds added here and the recorded calls do not carry
    // over into another test.
    Audiomanager::destroy();
    engine::SimpleAudioEngine::end();
}

}  // namespace
