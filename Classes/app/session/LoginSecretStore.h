#pragma once
// The login cache's secrets (tokens, open id, keys) in the platform's protected
// storage (AES-256-GCM under a per-install key in a 0600 file), kept in the
// engine's writable path and reached as one instance. Only as strong as those
// file permissions. Values never reach a log. Main thread only.
#include <memory>
#include <string>

#include "platform/ProtectedStore.h"

class LoginSecretStore {
  public:
    static LoginSecretStore* getInstance();
    // Forgets what is in memory (the files stay), as a restart would.
    static void destroyInstance();

    std::string get(const std::string& name) const;
    // Stores (or, with an empty value, removes) the value and writes the file.
    bool set(const std::string& name, const std::string& value);

  private:
    LoginSecretStore();
    platform::ProtectedStore _store;
};
