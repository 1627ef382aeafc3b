#include "QuitGameLayer.h"

#include "CmdHandler.h"

namespace {
std::vector<QuitGameLayer::Shown>& record() {
    static std::vector<QuitGameLayer::Shown> shown;
    return shown;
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
    record().push_back(Shown{type, textOf(type)});
    if (type == 7 || type == 8) {
        CmdHandler::instance()->exitConnect();
    }
}

void QuitGameLayer::showQuitGameLayerWithStr(int type, const std::string& text) {
    record().push_back(Shown{type, text});
}

const std::vector<QuitGameLayer::Shown>& QuitGameLayer::shown() {
    return record();
}

void QuitGameLayer::clearShown() {
    record().clear();
}
