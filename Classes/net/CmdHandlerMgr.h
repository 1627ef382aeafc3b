#pragma once
// The registry of handler classes, in the order their `init`s run. Each handler
// class has one static instance that adds itself when its library loads, with its
// fixed place in the order: static construction across libraries runs in no set
// order, so the list is kept sorted by place rather than by arrival. A later
// handler's registration for the same key replaces an earlier one's. The
// registry does not own the handlers.
#include <cstdint>
#include <string>
#include <vector>

#include "Singleton.h"
#include "SubCmdHandler.h"

class CmdHandlerMgr : public Zov::Singleton<CmdHandlerMgr> {
  public:
    // The fixed places.
    enum Order : int {
        Chat = 1,
        Pvp = 2,
        Recharge = 3,
        UnitFight = 4,
        Army = 5,
        Atk = 6,
        CardUser = 7,
        Copy = 8,
        Friend = 9,
        Mail = 10,
        Property = 11,
        Proto = 12,
        TaskControl = 13,
        RobUser = 14,
    };

    struct Entry {
        int order;
        const char* name;
        SubCmdHandler* handler;
    };

    // Adds a handler at its place; a second handler at a taken place goes after it.
    void add(int order, const char* name, SubCmdHandler* handler);
    void remove(SubCmdHandler* handler);
    // Runs every handler's init in order.
    void initAll();
    const std::vector<Entry>& handlers() const { return _handlers; }

  private:
    std::vector<Entry> _handlers;
};

// Adds a handler's static instance to the registry at load.
template <class H>
class CmdHandlerRegistrar {
  public:
    CmdHandlerRegistrar(int order, const char* name) {
        CmdHandlerMgr::instance()->add(order, name, &_handler);
    }
    ~CmdHandlerRegistrar() {
        if (CmdHandlerMgr::exists()) {
            CmdHandlerMgr::instance()->remove(&_handler);
        }
    }
    H& handler() { return _handler; }

  private:
    H _handler;
};
