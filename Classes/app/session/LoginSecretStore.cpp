/*
 * Passes reads and writes to one store object, built on first use in a slot that getInstance and
 * destroyInstance share.
 */
#include "LoginSecretStore.h"

#include "engine/files/FileUtils.h"

namespace {
std::unique_ptr<LoginSecretStore>& slot() {
    static std::unique_ptr<LoginSecretStore> s;
    return s;
}
}  // namespace

LoginSecretStore::LoginSecretStore() : _store(engine::FileUtils::getInstance()->getWritablePath()) {}

LoginSecretStore* LoginSecretStore::getInstance() {
    if (!slot()) {
        slot().reset(new LoginSecretStore());
    }
    return slot().get();
}

// Pointers from an earlier getInstance dangle after this; the next getInstance builds a new
// object.
void LoginSecretStore::destroyInstance() {
    slot().reset();
}

std::string LoginSecretStore::get(const std::string& name) const {
    return _store.get(name);
}

bool LoginSecretStore::set(const std::string& name, const std::string& value) {
    return value.empty() ? _store.remove(name) : _store.set(name, value);
}
