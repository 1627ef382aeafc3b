/*
 * Reads the platform's app id and key from stored settings on every call.
 */
#include "userLogoManager.h"

#include "engine/files/UserDefault.h"

std::string userLogoManager::appid() const {
    return engine::UserDefault::getInstance()->getStringForKey(kAppIdKey);
}

std::string userLogoManager::appkey() const {
    return engine::UserDefault::getInstance()->getStringForKey(kAppKeyKey);
}
