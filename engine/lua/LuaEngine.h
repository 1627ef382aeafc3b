#pragma once
// The Lua engine: one Lua 5.1 state with the standard libraries, tolua++, and
// the "cjson" and "zlib" modules open (loaded as globals and available to
// `require`). Scripts and modules are read through FileUtils, so the resource
// hook decides where they come from: `require "a.b"` reads "a/b.lua".
//
// Calls are protected: an error, or a global that is not a function, is
// logged with its message and traceback and the call answers failure (0 from
// the execute forms). Every call leaves the stack as it was before its
// arguments were pushed. Main thread only.
#include <cstddef>
#include <string>

#include "engine/lua/LuaValue.h"

struct lua_State;

namespace engine {

class Ref;

class LuaEngine {
  public:
    static LuaEngine* getInstance();
    static LuaEngine* getInstanceIfExists();
    static void destroyInstance();

    lua_State* getLuaState() const { return m_state; }
    int getStackTop() const;

    // 0 when the chunk ran, 1 when it failed to compile or run.
    int executeString(const char* code);
    // 0 when the script was read and ran; 1 when missing or failing.
    int executeScriptFile(const std::string& filename);

    // Arguments for the next call, pushed in order.
    void pushInt(long value);
    void pushFloat(double value);
    void pushBoolean(bool value);
    void pushString(const char* value);
    void pushString(const char* value, size_t length);
    void pushNil();
    // An engine object as a tolua++ value of a registered type; nil (logged)
    // for an unregistered type name. The Lua value holds a reference: the
    // object is retained when its Lua value is made and handed to the
    // autorelease pool when Lua collects that value, so a script that keeps
    // it never reads a freed object, and nothing is freed inside the
    // collector.
    void pushObject(Ref* object, const char* typeName);

    // Calls the global function `name` with the last `numArgs` pushed values.
    // False (logged) when it is missing or fails; *result gets its first result.
    bool callGlobalFunction(const char* name, int numArgs, LuaValue* result = nullptr);
    // The same, answering the result as an integer, 0 on failure.
    int executeGlobalFunction(const char* name, int numArgs);

    // A reference to the function at the given stack index (LUA_NOREF-like -2
    // when it is not a function); it keeps the function alive until released.
    int referenceFunction(int stackIndex);
    bool callFunctionByRef(int ref, int numArgs, LuaValue* result = nullptr);
    int executeFunctionByRef(int ref, int numArgs);
    void releaseFunctionRef(int ref);

  private:
    LuaEngine();
    ~LuaEngine();
    LuaEngine(const LuaEngine&) = delete;
    LuaEngine& operator=(const LuaEngine&) = delete;

    void openModules();
    // Calls the function below the numArgs arguments on the stack; restores the
    // stack to `base` afterwards.
    bool protectedCall(int numArgs, int base, const char* what, LuaValue* result);

    lua_State* m_state = nullptr;
};

}  // namespace engine
