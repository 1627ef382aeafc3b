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
    // The fixed places, 10 apart so a place between two can be given.
    enum Order : int {
        Chat = 10,
        Pvp = 20,
        Recharge = 30,
        UnitFight = 40,
        Army = 50,
        Atk = 60,
        CardUser = 70,
        Copy = 80,
        Friend = 90,
        Mail = 100,
        Property = 110,
        Proto = 120,
        TaskControl = 130,
        RobUser = 140,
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
