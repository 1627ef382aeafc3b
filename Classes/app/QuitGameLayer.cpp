/*
 * Keeps a single dialog state, a type and its text, that each opening overwrites; opening by type
 * alone may also disconnect the session.
 */
#include "QuitGameLayer.h"

#include "CmdHandler.h"

namespace {
bool g_open = false;
QuitGameLayer::Shown g_current;

void open(int type, const std::string& text) {
    g_current = QuitGameLayer::Shown{type, text};
    g_open = true;
}
}  // namespace

const char* QuitGameLayer::textOf(int type) {
    switch (type) {
        case 6:
            return "服务器维护中";
        case 7:
            return "授权失效,请重新登录";
        case 8:
            return "连接异常,退出后重新启动";
        default:
            return "";
    }
}

void QuitGameLayer::showQuitGameLayer(int type) {
    open(type, textOf(type));
    if (type == 7 || type == 8) {
        CmdHandler::instance()->exitConnect();
    }
}

// Shows the caller's text and leaves the connection alone, even for types 7 and 8.
void QuitGameLayer::showQuitGameLayerWithStr(int type, const std::string& text) {
    open(type, text);
}

const QuitGameLayer::Shown* QuitGameLayer::current() {
    return g_open ? &g_current : nullptr;
}

// Only the flag is cleared; the old contents stay behind it, unreachable through `current`.
void QuitGameLayer::close() {
    g_open = false;
}
