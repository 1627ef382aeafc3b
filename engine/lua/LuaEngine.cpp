/*
 * Owns the process's one Lua state and runs scripts and Lua functions in it. A caller pushes
 * arguments with the push methods, then names a function or passes a reference; the function is
 * put under the arguments and protectedCall runs it, logs an error, copies one result and restores
 * the stack. Modules asked for with require are read through FileUtils. Engine objects given to
 * Lua are kept alive by a guard, which gives its reference back once the Lua value has been
 * collected.
 */
#include "engine/lua/LuaEngine.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <tolua++.h>

#include "engine/core/EngineLog.h"
#include "engine/core/Ref.h"
#include "engine/files/FileUtils.h"

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_zlib(lua_State* L);
}

namespace engine {
namespace {

// Registry names: the table of guards (weak keys: the Lua values of engine
// objects) and the metatable of a guard.
const char* const kGuards = "engine.objectGuards";
const char* const kGuardType = "engine.objectGuard";

// A guard holds the reference its Lua value owns; collecting the guard
// (after its Lua value went) gives that reference to the pool.
int collectGuard(lua_State* L) {
    auto** slot = static_cast<Ref**>(luaL_checkudata(L, 1, kGuardType));
    // autorelease and not release: the object should not be destroyed in the middle of a garbage
    // collection, where its destructor could call back into Lua. The slot is then cleared so that
    // a second call does nothing.
    if (*slot != nullptr) {
        (*slot)->autorelease();
        *slot = nullptr;
    }
    return 0;
}

void openGuards(lua_State* L) {
    luaL_newmetatable(L, kGuardType);
    lua_pushcfunction(L, collectGuard);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);
    lua_newtable(L);
    // This second table is the metatable of the first. Weak keys keep the guard table from holding
    // the Lua values alive; once a value's entry is gone, nothing refers to its guard and the
    // collector can take it.
    lua_newtable(L);
    lua_pushstring(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_setfield(L, LUA_REGISTRYINDEX, kGuards);
}

// With the Lua value of `object` on top: gives it a guard unless it has one
// (tolua++ hands out the same value for an object while it lives).
void guardObject(lua_State* L, Ref* object) {
    lua_getfield(L, LUA_REGISTRYINDEX, kGuards);
    lua_pushvalue(L, -2);
    lua_rawget(L, -2);
    const bool guarded = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!guarded) {
        // The stack holds the object's value, then the guard table. A copy of the value becomes
        // the key, and the rawset at -3 consumes key and guard.
        lua_pushvalue(L, -2);
        auto** slot = static_cast<Ref**>(lua_newuserdata(L, sizeof(Ref*)));
        *slot = object;
        // The slot is filled before the metatable is attached, since from then on collectGuard may
        // read it.
        luaL_getmetatable(L, kGuardType);
        lua_setmetatable(L, -2);
        lua_rawset(L, -3);
        object->retain();
    }
    lua_pop(L, 1);
}
LuaEngine* g_lua = nullptr;
// Negative, so releaseFunctionRef ignores it; luaL_ref does not return it for a stored function.
constexpr int kNoRef = -2;

// Message handler of protected calls: the error with a traceback.
int traceback(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    lua_getglobal(L, "debug");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return 1;
    }
    lua_getfield(L, -1, "traceback");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 2);
        return 1;
    }
    lua_pushstring(L, message != nullptr ? message : "(error object is not a string)");
    // Level 2 starts the trace at the code that raised the error, leaving out debug.traceback and
    // this handler.
    lua_pushinteger(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

// package.loaders entry: modules come through the engine's files (and so
// through the resource hook). "a.b" and "a.b.lua" are read as "a/b.lua".
int loadThroughFiles(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    std::string module(name);
    // Returning a string tells require that this loader found nothing; it tries the next one and
    // shows the string if none succeeds. With slashes refused, the dot is the only folder
    // separator.
    if (module.empty() || module[0] == '.' || module.find("..") != std::string::npos ||
        module.find_first_of("/\\") != std::string::npos) {
        lua_pushfstring(L, "\n\tmodule name '%s' refused by the engine's loader", name);
        return 1;
    }
    // "script.guide.lua" names script/guide.lua: a final ".lua" is the file's
    // ending, not one more folder.
    static const std::string kEnding = ".lua";
    // The ending has to go before dots become slashes: "script.guide.lua" is cut to
    // "script.guide", turned into "script/guide" and read as "script/guide.lua". The other order
    // would leave "script/guide/lua".
    if (module.size() > kEnding.size() &&
        module.compare(module.size() - kEnding.size(), kEnding.size(), kEnding) == 0) {
        module.erase(module.size() - kEnding.size());
    }
    for (char& c : module) {
        if (c == '.') {
            c = '/';
        }
    }
    const std::string path = module + ".lua";
    std::string code;
    if (!FileUtils::getInstance()->getContents(path, &code)) {
        lua_pushfstring(L, "\n\tno file '%s' in the engine's files", path.c_str());
        return 1;
    }
    // The "@" marks the rest as a file name, so Lua's messages show the path instead of a piece of
    // the source.
    const std::string chunkName = "@" + path;
    if (luaL_loadbuffer(L, code.data(), code.size(), chunkName.c_str()) != 0) {
        return luaL_error(L, "error loading module '%s': %s", name, lua_tostring(L, -1));
    }
    return 1;
}

void readResult(lua_State* L, int index, LuaValue* result) {
    *result = LuaValue();
    switch (lua_type(L, index)) {
        case LUA_TNIL:
        case LUA_TNONE:
            result->type = LuaValue::Type::Nil;
            break;
        case LUA_TBOOLEAN:
            result->type = LuaValue::Type::Boolean;
            result->boolean = lua_toboolean(L, index) != 0;
            break;
        case LUA_TNUMBER:
            result->type = LuaValue::Type::Number;
            result->number = lua_tonumber(L, index);
            break;
        case LUA_TSTRING: {
            size_t length = 0;
            // Copied with its length, so zero bytes survive and the text outlives the Lua string
            // that protectedCall pops.
            const char* text = lua_tolstring(L, index, &length);
            result->type = LuaValue::Type::String;
            result->text.assign(text, length);
            break;
        }
        default:
            result->type = LuaValue::Type::Other;
            break;
    }
}
}  // namespace

LuaEngine* LuaEngine::getInstance() {
    if (g_lua == nullptr) {
        g_lua = new LuaEngine();
    }
    return g_lua;
}

LuaEngine* LuaEngine::getInstanceIfExists() {
    return g_lua;
}

void LuaEngine::destroyInstance() {
    delete g_lua;
    g_lua = nullptr;
}

LuaEngine::LuaEngine() : m_state(luaL_newstate()) {
    luaL_openlibs(m_state);
    tolua_open(m_state);
    // Needs the standard libraries open, because it edits package.loaders and calls require.
    openModules();
    lua_settop(m_state, 0);
}

LuaEngine::~LuaEngine() {
    // Closing the state collects the guards that are left, so collectGuard still calls autorelease
    // on their objects here.
    lua_close(m_state);
}

void LuaEngine::openModules() {
    lua_State* L = m_state;
    openGuards(L);
    // Our loader goes right after package.preload, before the file-system ones.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    if (lua_istable(L, -1)) {
        const int count = static_cast<int>(lua_objlen(L, -1));
        // Shifted from the top down so that nothing is overwritten: with four loaders, 4 goes to
        // 5, 3 to 4 and 2 to 3, which frees slot 2.
        for (int i = count; i >= 2; --i) {
            lua_rawgeti(L, -1, i);
            lua_rawseti(L, -2, i + 1);
        }
        lua_pushcfunction(L, loadThroughFiles);
        lua_rawseti(L, -2, 2);
    }
    lua_pop(L, 1);
    // The package table is still on the stack. Its preload entries are searched first, so these
    // two names resolve to the linked C openers and not to script files.
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, luaopen_cjson);
    lua_setfield(L, -2, "cjson");
    lua_pushcfunction(L, luaopen_zlib);
    lua_setfield(L, -2, "zlib");
    lua_pop(L, 2);
    for (const char* name : {"cjson", "zlib"}) {
        lua_getglobal(L, "require");
        lua_pushstring(L, name);
        if (lua_pcall(L, 1, 1, 0) != 0) {
            EngineLog::log("Lua module %s not opened: %s", name, lua_tostring(L, -1));
            lua_pop(L, 1);
            continue;
        }
        lua_setglobal(L, name);
    }
}

int LuaEngine::getStackTop() const {
    return lua_gettop(m_state);
}

bool LuaEngine::protectedCall(int numArgs, int base, const char* what, LuaValue* result) {
    lua_State* L = m_state;
    // With base 0 and two arguments the function is at index 1. The handler is inserted there,
    // moving the function to 2 and the arguments to 3 and 4, so this index then serves as
    // lua_pcall's handler position.
    const int function = lua_gettop(L) - numArgs;
    lua_pushcfunction(L, traceback);
    lua_insert(L, function);
    const int status = lua_pcall(L, numArgs, 1, function);
    bool ok = status == 0;
    if (!ok) {
        const char* message = lua_tostring(L, -1);
        EngineLog::log("[Lua] %s failed: %s", what, message != nullptr ? message : "(no message)");
    } else if (result != nullptr) {
        // Read before the stack is cut back to base, which drops the result and the handler. After
        // a failed call the caller's result keeps what it held.
        readResult(L, -1, result);
    }
    lua_settop(L, base);
    return ok;
}

int LuaEngine::executeString(const char* code) {
    lua_State* L = m_state;
    const int base = lua_gettop(L);
    if (code == nullptr) {
        return 1;
    }
    if (luaL_loadstring(L, code) != 0) {
        EngineLog::log("[Lua] chunk not compiled: %s", lua_tostring(L, -1));
        lua_settop(L, base);
        return 1;
    }
    return protectedCall(0, base, "chunk", nullptr) ? 0 : 1;
}

int LuaEngine::executeScriptFile(const std::string& filename) {
    lua_State* L = m_state;
    const int base = lua_gettop(L);
    std::string code;
    // The name is used as given; dots are not turned into folders as they are for require.
    if (!FileUtils::getInstance()->getContents(filename, &code)) {
        EngineLog::log("[Lua] script %s not found", filename.c_str());
        return 1;
    }
    const std::string chunkName = "@" + filename;
    if (luaL_loadbuffer(L, code.data(), code.size(), chunkName.c_str()) != 0) {
        EngineLog::log("[Lua] script %s not compiled: %s", filename.c_str(), lua_tostring(L, -1));
        lua_settop(L, base);
        return 1;
    }
    return protectedCall(0, base, filename.c_str(), nullptr) ? 0 : 1;
}

void LuaEngine::pushInt(long value) {
    lua_pushinteger(m_state, static_cast<lua_Integer>(value));
}

void LuaEngine::pushFloat(double value) {
    lua_pushnumber(m_state, value);
}

void LuaEngine::pushBoolean(bool value) {
    lua_pushboolean(m_state, value ? 1 : 0);
}

void LuaEngine::pushString(const char* value) {
    if (value == nullptr) {
        lua_pushnil(m_state);
    } else {
        lua_pushstring(m_state, value);
    }
}

void LuaEngine::pushString(const char* value, size_t length) {
    if (value == nullptr) {
        lua_pushnil(m_state);
    } else {
        lua_pushlstring(m_state, value, length);
    }
}

void LuaEngine::pushNil() {
    lua_pushnil(m_state);
}

void LuaEngine::pushObject(Ref* object, const char* typeName) {
    lua_State* L = m_state;
    // One value is pushed on each path, nil included, so the caller's argument count still holds.
    if (object == nullptr || typeName == nullptr) {
        lua_pushnil(L);
        return;
    }
    luaL_getmetatable(L, typeName);
    const bool registered = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!registered) {
        EngineLog::log("[Lua] object of unregistered type %s pushed as nil", typeName);
        lua_pushnil(L);
        return;
    }
    tolua_pushusertype(L, object, typeName);
    guardObject(L, object);
}

bool LuaEngine::callGlobalFunction(const char* name, int numArgs, LuaValue* result) {
    lua_State* L = m_state;
    // A refused count leaves the stack as it was, whereas the failures further down also drop the
    // arguments.
    if (numArgs < 0 || numArgs > lua_gettop(L)) {
        EngineLog::log("[Lua] call of %s with %d arguments refused: the stack holds %d",
                       name ? name : "(null)", numArgs, lua_gettop(L));
        return false;
    }
    const int base = lua_gettop(L) - numArgs;
    if (name == nullptr) {
        lua_settop(L, base);
        return false;
    }
    lua_getglobal(L, name);
    if (!lua_isfunction(L, -1)) {
        EngineLog::log("[Lua] global function %s not found", name);
        lua_settop(L, base);
        return false;
    }
    // lua_pcall wants the function below its arguments, but the arguments were pushed first.
    lua_insert(L, base + 1);
    return protectedCall(numArgs, base, name, result);
}

int LuaEngine::executeGlobalFunction(const char* name, int numArgs) {
    LuaValue result;
    // A failed call gives 0 as well; callers that must tell failure from a result use
    // callGlobalFunction.
    return callGlobalFunction(name, numArgs, &result) ? result.toInt() : 0;
}

int LuaEngine::referenceFunction(int stackIndex) {
    lua_State* L = m_state;
    if (!lua_isfunction(L, stackIndex)) {
        return kNoRef;
    }
    // luaL_ref pops what it stores, so it gets a copy and the caller's stack slot stays. The
    // registry entry keeps the function alive until releaseFunctionRef.
    lua_pushvalue(L, stackIndex);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

bool LuaEngine::callFunctionByRef(int ref, int numArgs, LuaValue* result) {
    lua_State* L = m_state;
    if (numArgs < 0 || numArgs > lua_gettop(L)) {
        EngineLog::log("[Lua] call of function %d with %d arguments refused", ref, numArgs);
        return false;
    }
    const int base = lua_gettop(L) - numArgs;
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    // kNoRef ends here too, because the registry holds nil at that index.
    if (!lua_isfunction(L, -1)) {
        EngineLog::log("[Lua] function reference %d is not a function", ref);
        lua_settop(L, base);
        return false;
    }
    lua_insert(L, base + 1);
    return protectedCall(numArgs, base, "function reference", result);
}

int LuaEngine::executeFunctionByRef(int ref, int numArgs) {
    LuaValue result;
    return callFunctionByRef(ref, numArgs, &result) ? result.toInt() : 0;
}

void LuaEngine::releaseFunctionRef(int ref) {
    // Lua hands freed numbers out again, so a reference used after its release may call a
    // different function.
    if (ref >= 0) {
        luaL_unref(m_state, LUA_REGISTRYINDEX, ref);
    }
}

}  // namespace engine
