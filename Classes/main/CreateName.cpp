#include "CreateName.h"

#include <cstdio>

#include "notifymanager.h"

void CreateName::randomName(const char* name) {
    _editName = name != nullptr ? name : "";
}

void CreateName::checkBack(int result) {
    notifymanager* toasts = notifymanager::instance();
    switch (result) {
        case 1:
            _accepted = true;
            break;
        case 2:
            toasts->showMsgErrorCode(18003, nullptr, notifymanager::Notify2, 0.0f);
            break;
        case 3:
            toasts->showMsgErrorCode(18004, nullptr, notifymanager::Notify2, 0.0f);
            break;
        case 4:
            toasts->showmsg("含有非法字符", notifymanager::Notify2, 0.0f);
            break;
        default: {
            char text[64];
            std::snprintf(text, sizeof(text), "未知错误%d", result);
            toasts->showmsg(text, notifymanager::Notify2, 0.0f);
            break;
        }
    }
}
