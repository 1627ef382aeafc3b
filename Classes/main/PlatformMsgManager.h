#pragma once
// Messages of an id and text pairs between the scripts, the game and the
// platform, handed to every registered handler in registration order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Singleton.h"

struct lua_State;

using PlatformMsg = std::map<std::string, std::string>;

class BaseMsgHandler {
  public:
    virtual ~BaseMsgHandler() = default;
    virtual void onRecevieMsgFromPlatform(int id, const PlatformMsg& msg) = 0;
    virtual void onSendMsgToPlatform(int id, const PlatformMsg& msg) = 0;
    virtual void addInterestID(int) {}
    virtual void removeInterestID(int) {}
    virtual bool isInterestID(int) { return true; }
};

// A script's handler: one Lua function reference (0 for none), released with
// the handler. Messages from the scripts stop here; a message bound for the
// platform is handed to the function as (id, table).
class LuaMessageReceiveHandler : public BaseMsgHandler {
  public:
    explicit LuaMessageReceiveHandler(int functionRef) : m_ref(functionRef) {}
    ~LuaMessageReceiveHandler() override;
    void onRecevieMsgFromPlatform(int, const PlatformMsg&) override {}
    void onSendMsgToPlatform(int id, const PlatformMsg& msg) override;
    int functionRef() const { return m_ref; }

  private:
    int m_ref = 0;
};

class PlatformMsgManager : public Zov::Singleton<PlatformMsgManager> {
  public:
    PlatformMsgManager() { init(); }
    ~PlatformMsgManager() override;

    void init() {}
    // Not owned; stays registered for the manager's life.
    void addHandler(BaseMsgHandler* handler);
    bool hasHandler(BaseMsgHandler*) const { return false; }
    void removeHandler(BaseMsgHandler* handler);
    // Owned: the scripts' handlers, freed (and their references released)
    // with the manager.
    void addOwnedHandler(std::unique_ptr<BaseMsgHandler> handler);

    void distributeMsg(int id, const PlatformMsg& msg);
    void sendMsgToPlatform(int id, const PlatformMsg& msg);

    size_t handlerCount() const { return m_handlers.size(); }

  private:
    std::vector<BaseMsgHandler*> m_handlers;
    std::vector<std::unique_ptr<BaseMsgHandler>> m_owned;
};

// Adds a Lua handler for the function reference; answers 0.
int registerLuaHanldeFun(int functionRef);
// Lua: sendMesssagFromLua(id, table) posts the message to the handlers.
int sendMesssagFromLua(lua_State* L);
// Reads the table at `index` into `msg` (text or number keys and values,
// both as text; other pairs skipped); -1 when the stack is shorter.
int getTableFromLua(lua_State* L, int index, PlatformMsg& msg);
// Pushes the pairs as a new table; an empty map pushes nothing.
void pushTableToLua(lua_State* L, const PlatformMsg& msg);
// Binds registerLuaHanldeFun and sendMesssagFromLua as Lua globals.
void openPlatformMessages(lua_State* L);
