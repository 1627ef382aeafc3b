#include "notifymanager.h"

namespace {
std::mutex g_instanceMutex;
notifymanager* g_instance = nullptr;
}  // namespace

notifymanager* notifymanager::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_instance == nullptr) {
        g_instance = new notifymanager();
    }
    return g_instance;
}

void notifymanager::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

void notifymanager::showmsg(const char* text, eNotifyType type, float delay) {
    if (text == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> lock(_lock);
    if (_waiting.size() >= kMaxWaiting) {
        return;
    }
    _waiting.push_back(Toast{text, type, delay});
}

std::vector<notifymanager::Toast> notifymanager::waiting() const {
    std::lock_guard<std::mutex> lock(_lock);
    return std::vector<Toast>(_waiting.begin(), _waiting.end());
}

void notifymanager::clear() {
    std::lock_guard<std::mutex> lock(_lock);
    _waiting.clear();
}
