#pragma once
// Protected storage for the login cache's secrets (tokens, open id, keys):
// values at rest are enciphered with AES-256-GCM under a per-install random
// key kept in its own file, readable only by the user (0600), next to the
// values file in the writable path. It is only as strong as those file
// permissions: a stand-in for the device keystore of the phone. The key names
// are not secret; values never reach a log. Main thread only.
#include <map>
#include <string>

class ProtectedStore {
  public:
    static constexpr const char* kKeyFile = "protected.key";
    static constexpr const char* kValuesFile = "protected.dat";

    static ProtectedStore* getInstance();
    // Forgets what is in memory (the files stay), as a restart would.
    static void destroyInstance();

    std::string get(const std::string& name) const;
    // Stores (or, with an empty value, removes) the value and writes the file.
    bool set(const std::string& name, const std::string& value);

  private:
    ProtectedStore();
    bool loadKey();
    void load();
    bool save() const;

    std::string _dir;
    unsigned char _key[32] = {};
    bool _keyOk = false;
    std::map<std::string, std::string> _values;
};
