/*
 * Keeps the handler entries sorted by place and runs their inits in that order.
 */
#include "CmdHandlerMgr.h"

#include <algorithm>

void CmdHandlerMgr::add(int order, const char* name, SubCmdHandler* handler) {
    if (handler == nullptr) {
        return;
    }
    // Finds the first entry with a greater order: with 10, 20 and 30 stored, a second 20 goes in
    // just before 30.
    auto at = std::upper_bound(_handlers.begin(), _handlers.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    _handlers.insert(at, Entry{order, name, handler});
}

void CmdHandlerMgr::remove(SubCmdHandler* handler) {
    // Drops every entry of this handler; one that was never added changes nothing.
    _handlers.erase(std::remove_if(_handlers.begin(), _handlers.end(),
                                   [handler](const Entry& e) { return e.handler == handler; }),
                    _handlers.end());
}

void CmdHandlerMgr::initAll() {
    // A copy: an init that adds a handler must not invalidate the walk.
    const std::vector<Entry> handlers = _handlers;
    for (const Entry& e : handlers) {
        e.handler->init();
    }
}
