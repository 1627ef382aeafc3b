/*
 * Lets Lua scripts call three methods of AnimationManager through tolua++. Each bound function has
 * self check the whole argument list before it reads an argument, then forwards to the manager.
 * openLayoutReaderBindings makes the type if the Lua state does not know it yet, then adds the
 * functions to its class table, which has to be reachable from the globals.
 */
#include "engine/lua/LayoutReaderBindings.h"

#include <tolua++.h>

#include "engine/layout/AnimationManager.h"

namespace engine {
namespace {

const char* const kType = "CCBAnimationManager";

// The manager in argument 1, or null after raising the Lua error (which
// leaves this function: nothing with a destructor may be alive here).
AnimationManager* self(lua_State* L, int arguments, const char* function) {
    tolua_Error error;
    bool ok = tolua_isusertype(L, 1, kType, 0, &error) != 0;
    // Argument 2 is checked as a string and later ones as numbers, the order the bound functions
    // share; tolua_isnoobj then refuses extra arguments.
    for (int i = 2; ok && i <= arguments; ++i) {
        ok = (i == 2 ? tolua_isstring(L, i, 0, &error) : tolua_isnumber(L, i, 0, &error)) != 0;
    }
    ok = ok && tolua_isnoobj(L, arguments + 1, &error) != 0;
    if (!ok) {
        tolua_error(L, function, &error);
        return nullptr;
    }
    auto* manager = static_cast<AnimationManager*>(tolua_tousertype(L, 1, nullptr));
    // A userdata of the right type can still carry a null object pointer.
    if (manager == nullptr) {
        tolua_error(L, "invalid 'self' of a CCBAnimationManager call", nullptr);
    }
    return manager;
}

int runAnimationsForSequenceNamed(lua_State* L) {
    AnimationManager* manager = self(L, 2, "#ferror in function 'runAnimationsForSequenceNamed'.");
    manager->runAnimationsForSequenceNamed(tolua_tostring(L, 2, ""));
    return 0;
}

int runAnimationsForSequenceNamedTweenDuration(lua_State* L) {
    AnimationManager* manager =
        self(L, 3, "#ferror in function 'runAnimationsForSequenceNamedTweenDuration'.");
    manager->runAnimationsForSequenceNamedTweenDuration(tolua_tostring(L, 2, ""),
                                                        static_cast<float>(tolua_tonumber(L, 3, 0)));
    return 0;
}

int getRunningSequenceName(lua_State* L) {
    AnimationManager* manager = self(L, 1, "#ferror in function 'getRunningSequenceName'.");
    // A reference, not a copy: lua_pushlstring can raise a memory error, which must not jump over
    // a string's destructor.
    const std::string& name = manager->getRunningSequenceName();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

}  // namespace

void openLayoutReaderBindings(lua_State* L) {
    const int top = lua_gettop(L);
    tolua_open(L);
    luaL_getmetatable(L, kType);
    // A type that already has a metatable skips tolua_usertype and tolua_cclass below, which would
    // set the class up a second time.
    const bool known = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!known) {
        tolua_usertype(L, kType);
    }
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    if (!known) {
        tolua_cclass(L, kType, kType, "", nullptr);
    }
    // A raw lookup in the global table that tolua_beginmodule pushed; the functions can only be
    // added if the name holds a table there.
    lua_pushstring(L, kType);
    lua_rawget(L, -2);
    const bool reachable = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!reachable) {
        // The type lives elsewhere than among the globals: nothing to add to.
        lua_settop(L, top);
        return;
    }
    tolua_beginmodule(L, kType);
    tolua_function(L, "runAnimationsForSequenceNamed", runAnimationsForSequenceNamed);
    tolua_function(L, "runAnimationsForSequenceNamedTweenDuration",
                   runAnimationsForSequenceNamedTweenDuration);
    tolua_function(L, "getRunningSequenceName", getRunningSequenceName);
    tolua_endmodule(L);
    tolua_endmodule(L);
    lua_settop(L, top);
}

}  // namespace engine
