/*
 * Runs a replay's scripts in a Lua state of their own and answers their questions from the
 * attached battle. The constructor opens the standard libraries, then swaps the module loaders,
 * then registers the scene functions, and load() runs the script file. Each registered C function
 * carries the ReplayScripts pointer as its first upvalue, so it sees whichever battle is attached
 * at the time of the call. Scripts hold a battle through a small handle, which is compared with
 * the attached battle before each method uses it.
 */
#include "ReplayScripts.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "GameScene.h"

// Lua raises its errors with longjmp, which skips C++ destructors: every
// function below that may raise keeps no C++ object alive when it does.

namespace loopservers {

namespace {

// Registry name of the handle's metatable. openScene creates it, getGameScene attaches it and
// sceneOf checks for it, so all three must use the same name.
constexpr const char* kSceneType = "zov.replay.GameScene";

// Works only inside closures made with the ReplayScripts pointer as upvalue 1, as openScene and
// openLoader make them. The class cannot be copied, so that address holds for the life of the
// state.
ReplayScripts& owner(lua_State* L) {
    return *static_cast<ReplayScripts*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The file of a module name, as the engine's loader maps it: a final ".lua"
// is the file's ending, dots are folders; names that could leave the folder
// are refused.
bool modulePath(const std::string& name, std::string& path) {
    // The name arrives with its length and may contain a zero byte, at which a C path would end;
    // such names are refused too.
    if (name.empty() || name[0] == '.' || name.find("..") != std::string::npos ||
        name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos) {
        return false;
    }
    std::string module = name;
    static const std::string kEnding = ".lua";
    // The ending has to go before the dots are turned: "a.b.lua" becomes "a.b" and then "a/b.lua",
    // where otherwise it would end as "a/b/lua.lua".
    if (module.size() > kEnding.size() &&
        module.compare(module.size() - kEnding.size(), kEnding.size(), kEnding) == 0) {
        module.erase(module.size() - kEnding.size());
    }
    for (char& c : module) {
        if (c == '.') {
            c = '/';
        }
    }
    path = module + ".lua";
    return true;
}

// Whatever the outcome, loadModule leaves one value on the stack: the compiled function, the
// message or the error.
enum class Loaded { Chunk, Message, Error };

// Pushes the module's chunk, or a message for `require` to report (the
// module is not here), or the compiler's error.
Loaded loadModule(lua_State* L, const ReplayScripts& scripts, const std::string& name) {
    std::string path;
    if (!modulePath(name, path)) {
        lua_pushfstring(L, "\n\tmodule name '%s' refused by the replay's loader", name.c_str());
        return Loaded::Message;
    }
    std::ifstream in(scripts.folder() + path, std::ios::binary);
    std::ostringstream code;
    // Inserting a stream buffer fails when it yields no characters, so an empty file ends in this
    // message as well.
    if (!in || !(code << in.rdbuf())) {
        lua_pushfstring(L, "\n\tno file '%s' in the battle data folder", path.c_str());
        return Loaded::Message;
    }
    const std::string text = code.str();
    // The leading "@" tells Lua that the chunk name is a file name, so errors read like
    // "a/b.lua:3: ...".
    const std::string chunk = "@" + path;
    if (luaL_loadbuffer(L, text.data(), text.size(), chunk.c_str()) != 0) {
        return Loaded::Error;
    }
    return Loaded::Chunk;
}

// package.loaders entry.
int loader(lua_State* L) {
    size_t length = 0;
    const char* name = lua_tolstring(L, 1, &length);
    if (name == nullptr) {
        lua_pushliteral(L, "\n\tthe module name is no text");
        return 1;
    }
    // The temporary string ends with this condition, before lua_error jumps away. A returned
    // function is run by `require`; a returned string is added to its "module not found" text.
    if (loadModule(L, owner(L), std::string(name, length)) == Loaded::Error) {
        return lua_error(L);
    }
    return 1;
}

// A script's number as the client's binding converts it: truncated, held in
// an int.
int toInt(double value) {
    // NaN and values outside int must be caught before the cast, which is undefined for them. So
    // 3.9 gives 3, -3.9 gives -3 and 1e10 gives 2147483647.
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

// The number passes through int first: -1 arrives as 4294967295, while 3e9 is held at 2147483647.
// A value that is no number raises a Lua error.
uint32_t argument(lua_State* L, int index) {
    return static_cast<uint32_t>(toInt(luaL_checknumber(L, index)));
}

// The battle a method is called on; an error when it is not the one the
// replay runs.
GameScene& sceneOf(lua_State* L) {
    // The held pointer is compared but not followed, so a handle kept after its battle was
    // detached raises an error instead of reaching it. luaL_error does not return.
    auto* held = static_cast<GameScene**>(luaL_checkudata(L, 1, kSceneType));
    GameScene* battle = owner(L).battle();
    if (battle == nullptr || *held != battle) {
        luaL_error(L, "the battle is over");
    }
    return *battle;
}

// GameScene:getGameScene(kind): the replayed battle, or nil.
int getGameScene(lua_State* L) {
    GameScene* battle = owner(L).battle();
    if (battle == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    // The handle is just a pointer and its metatable has no __gc, so collecting it leaves the
    // battle alone. Each call makes a new handle, and two handles of one battle are not equal in
    // Lua.
    auto* held = static_cast<GameScene**>(lua_newuserdata(L, sizeof(GameScene*)));
    *held = battle;
    luaL_getmetatable(L, kSceneType);
    lua_setmetatable(L, -2);
    return 1;
}

int releaseSkill(lua_State* L) {
    GameScene& scene = sceneOf(L);
    const uint32_t unit = argument(L, 2);
    const uint32_t skill = argument(L, 3);
    lua_pushboolean(L, scene.releaseSkill(unit, skill) ? 1 : 0);
    return 1;
}

// Unlike the unit, the scope stays signed, so a negative one reaches the battle as it is. Any
// nonzero answer becomes true.
int changeAttackScope(lua_State* L) {
    GameScene& scene = sceneOf(L);
    const uint32_t unit = argument(L, 2);
    const int scope = toInt(luaL_checknumber(L, 3));
    lua_pushboolean(L, scene.changeAttackScope(unit, scope) != 0 ? 1 : 0);
    return 1;
}

int checkCanMove(lua_State* L) {
    GameScene& scene = sceneOf(L);
    const uint32_t unit = argument(L, 2);
    lua_pushboolean(L, scene.checkCanMove(unit) ? 1 : 0);
    return 1;
}

// Like the other number queries below, it passes the answer through int before it becomes a Lua
// number.
int getAttackUnitNum(lua_State* L) {
    GameScene& scene = sceneOf(L);
    const uint32_t unit = argument(L, 2);
    lua_pushnumber(L, static_cast<int>(scene.getAttackUnitNum(unit)));
    return 1;
}

int getBeAttackedNum(lua_State* L) {
    GameScene& scene = sceneOf(L);
    const uint32_t unit = argument(L, 2);
    lua_pushnumber(L, static_cast<int>(scene.getBeAttackedNum(unit)));
    return 1;
}

int getAttackScope(lua_State* L) {
    GameScene& scene = sceneOf(L);
    const uint32_t unit = argument(L, 2);
    lua_pushnumber(L, static_cast<int>(scene.getAttackScope(unit)));
    return 1;
}

// The draw comes from the battle, not from Lua's math.random.
int drawRandom(lua_State* L) {
    GameScene& scene = sceneOf(L);
    const uint32_t n = argument(L, 2);
    lua_pushnumber(L, static_cast<int>(scene.random(n)));
    return 1;
}

int getRound(lua_State* L) {
    GameScene& scene = sceneOf(L);
    lua_pushnumber(L, static_cast<int>(scene.getRound()));
    return 1;
}

// Kept apart from logLine so that the string is created only after the Lua calls that may raise an
// error are done.
void writeLog(GameScene& scene, const char* text, size_t length) {
    scene.log(std::string(text, length));
}

int logLine(lua_State* L) {
    GameScene& scene = sceneOf(L);
    size_t length = 0;
    const char* text = lua_tolstring(L, 2, &length);
    // lua_tolstring gives null for a missing argument or one that is neither text nor number; an
    // empty line is logged then.
    if (text == nullptr) {
        text = "";
        length = 0;
    }
    writeLog(scene, text, length);
    return 0;
}

void openScene(lua_State* L, ReplayScripts* scripts) {
    const luaL_Reg methods[] = {
        {"releaseSkill", releaseSkill},
        {"changeAttackScope", changeAttackScope},
        {"checkCanMove", checkCanMove},
        {"getAttackUnitNum", getAttackUnitNum},
        {"getBeAttackedNum", getBeAttackedNum},
        {"getAttackScope", getAttackScope},
        {"random", drawRandom},
        {"getRound", getRound},
        {"log", logLine},
    };
    // Methods go into a table set as the metatable's __index, so `handle:random(n)` finds them and
    // passes the handle as argument 1. The global GameScene is a separate table holding
    // getGameScene alone.
    luaL_newmetatable(L, kSceneType);
    lua_newtable(L);
    for (const luaL_Reg& method : methods) {
        lua_pushlightuserdata(L, scripts);
        lua_pushcclosure(L, method.func, 1);
        lua_setfield(L, -2, method.name);
    }
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlightuserdata(L, scripts);
    lua_pushcclosure(L, getGameScene, 1);
    lua_setfield(L, -2, "getGameScene");
    lua_setglobal(L, "GameScene");
}

// `require` reads the folder alone: the path and C loaders and loadlib go.
void openLoader(lua_State* L, ReplayScripts* scripts) {
    // Needs the package library open already. Slot 1, package.preload, is kept and slot 2 becomes
    // the folder loader.
    lua_getglobal(L, "package");
    lua_pushnil(L);
    lua_setfield(L, -2, "loadlib");
    lua_getfield(L, -1, "loaders");
    lua_pushlightuserdata(L, scripts);
    lua_pushcclosure(L, loader, 1);
    lua_rawseti(L, -2, 2);
    lua_pushnil(L);
    // Slot 4 is cleared before slot 3 so the list never has a hole.
    lua_rawseti(L, -2, 4);
    lua_pushnil(L);
    lua_rawseti(L, -2, 3);
    lua_pop(L, 2);
}

}  // namespace

ReplayScripts::ReplayScripts(std::string dataDir) : _folder(std::move(dataDir) + "/data/") {
    _state = luaL_newstate();
    // A null state is not reported here; load() turns it into an error.
    if (_state == nullptr) {
        return;
    }
    luaL_openlibs(_state);
    openLoader(_state, this);
    openScene(_state, this);
}

ReplayScripts::~ReplayScripts() {
    // Closing the state in the destructor's body keeps the members alive while Lua shuts down.
    if (_state != nullptr) {
        lua_close(_state);
    }
}

bool ReplayScripts::load(std::string& error) {
    if (_state == nullptr) {
        error = "no Lua state";
        return false;
    }
    // Only a line added by this call may serve as the reason. With 3 lines before and 5 after, the
    // fifth is returned; with none added, the general text is used.
    const size_t before = _lines.size();
    if (requireScriptFile()) {
        return true;
    }
    error = _lines.size() > before ? _lines.back() : std::string("the script file did not load");
    return false;
}

}  // namespace loopservers
