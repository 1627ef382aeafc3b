/*
 * Carries messages, an id with a string map, between Lua and the registered handlers. A script's
 * sendMesssagFromLua goes through distributeMsg to the handlers' receive method, while
 * sendMsgToPlatform goes to their send method, which for a Lua handler calls the registered
 * function. Both directions ask isInterestID first. openPlatformMessages must have run on a Lua
 * state before its scripts can use the two globals.
 */
#include "PlatformMsgManager.h"

#include <lua.hpp>

#include "NumberCast.h"
#include "engine/lua/LuaEngine.h"

LuaMessageReceiveHandler::~LuaMessageReceiveHandler() {
    // 0 means no function is held. The engine is only looked up, not created, because a handler
    // may be destroyed after it.
    if (m_ref != 0) {
        if (engine::LuaEngine* lua = engine::LuaEngine::getInstanceIfExists()) {
            lua->releaseFunctionRef(m_ref);
        }
    }
}

void LuaMessageReceiveHandler::onSendMsgToPlatform(int id, const PlatformMsg& msg) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstanceIfExists();
    if (m_ref == 0 || lua == nullptr) {
        return;
    }
    lua->pushInt(id);
    // The count must match what was pushed: pushTableToLua pushes nothing for an empty map, so the
    // function then gets the id alone.
    int numArgs = 1;
    if (!msg.empty()) {
        pushTableToLua(lua->getLuaState(), msg);
        numArgs = 2;
    }
    lua->executeFunctionByRef(m_ref, numArgs);
}

PlatformMsgManager::~PlatformMsgManager() = default;

void PlatformMsgManager::addHandler(BaseMsgHandler* handler) {
    // Refusing a second entry keeps a handler from getting one message twice.
    if (handler == nullptr || hasHandler(handler)) {
        return;
    }
    m_handlers.push_back(handler);
}

void PlatformMsgManager::removeHandler(BaseMsgHandler* handler) {
    if (!hasHandler(handler)) {
        return;
    }
}

void PlatformMsgManager::addOwnedHandler(std::unique_ptr<BaseMsgHandler> handler) {
    if (handler == nullptr) {
        return;
    }
    // The raw pointer is taken before the move empties the unique_ptr; the object itself does not
    // move, so the entry stays valid.
    addHandler(handler.get());
    m_owned.push_back(std::move(handler));
}

void PlatformMsgManager::distributeMsg(int id, const PlatformMsg& msg) {
    // A handler may register another while it runs: walk by index over a copy.
    const std::vector<BaseMsgHandler*> handlers = m_handlers;
    // A handler added during this walk hears the next message first.
    for (BaseMsgHandler* handler : handlers) {
        if (handler->isInterestID(id)) {
            handler->onRecevieMsgFromPlatform(id, msg);
        }
    }
}

void PlatformMsgManager::sendMsgToPlatform(int id, const PlatformMsg& msg) {
    const std::vector<BaseMsgHandler*> handlers = m_handlers;
    for (BaseMsgHandler* handler : handlers) {
        if (handler->isInterestID(id)) {
            handler->onSendMsgToPlatform(id, msg);
        }
    }
}

int registerLuaHanldeFun(int functionRef) {
    PlatformMsgManager::instance()->addOwnedHandler(std::make_unique<LuaMessageReceiveHandler>(functionRef));
    return 0;
}

namespace {
bool textOf(lua_State* L, int index, std::string& out) {
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) {
        return false;
    }
    // A copy is converted, so a number key is never changed under lua_next.
    lua_pushvalue(L, index);
    // The text belongs to the Lua copy, so it is assigned before the pop; the explicit length
    // keeps embedded zeros.
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    out.assign(text, length);
    lua_pop(L, 1);
    return true;
}

int luaRegister(lua_State* L) {
    if (!lua_isfunction(L, 1)) {
        return 0;
    }
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    const int ref = lua->referenceFunction(1);
    if (ref > 0) {
        registerLuaHanldeFun(ref);
    }
    lua_pushinteger(L, 0);
    return 1;
}
}  // namespace

int getTableFromLua(lua_State* L, int index, PlatformMsg& msg) {
    if (lua_gettop(L) < index) {
        return -1;
    }
    // Pushing shifts negative indices, so they are made absolute: with three values on the stack,
    // -1 becomes 3.
    const int table = index > 0 ? index : lua_gettop(L) + index + 1;
    if (!lua_istable(L, table) || lua_checkstack(L, 3) == 0) {
        return 0;
    }
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        std::string key;
        std::string value;
        if (textOf(L, -2, key) && textOf(L, -1, value)) {
            // Keys 1 and "1" both become "1"; whichever is visited last wins. Pairs that are not
            // strings or numbers are skipped.
            msg[key] = value;
        }
        // Pops only the value, because lua_next needs the key to go on.
        lua_pop(L, 1);
    }
    return 0;
}

void pushTableToLua(lua_State* L, const PlatformMsg& msg) {
    if (msg.empty() || lua_checkstack(L, 3) == 0) {
        return;
    }
    lua_createtable(L, 0, static_cast<int>(msg.size()));
    for (const auto& pair : msg) {
        lua_pushlstring(L, pair.first.data(), pair.first.size());
        lua_pushlstring(L, pair.second.data(), pair.second.size());
        // The table lies below key and value, hence -3; rawset pops both.
        lua_rawset(L, -3);
    }
}

int sendMesssagFromLua(lua_State* L) {
    // The id reads as the binding's own sendMesssagFromLua reads it: a number
    // without an integer (NaN, the infinities, beyond 2^63) is the script's
    // argument error, and nothing is posted.
    int id = 0;
    // A missing or non-numeric id passes this test and is posted as 0.
    if (lua_gettop(L) >= 1 && lua_isnumber(L, 1) && !Zov::integerFromScriptNumber(lua_tonumber(L, 1), &id)) {
        // Lua's error leaves by a long jump: nothing here may need destroying.
        return luaL_argerror(L, 1, lua_pushfstring(L, "%s expected", Zov::kScriptIntegerExpected));
    }
    PlatformMsg msg;
    if (lua_gettop(L) >= 2) {
        getTableFromLua(L, 2, msg);
    }
    PlatformMsgManager::instance()->distributeMsg(id, msg);
    return 0;
}

void openPlatformMessages(lua_State* L) {
    lua_register(L, "registerLuaHanldeFun", luaRegister);
    lua_register(L, "sendMesssagFromLua", sendMesssagFromLua);
}
