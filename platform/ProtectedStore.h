#pragma once
// Protected storage for tokens, open ids and keys: named text values kept in
// one file enciphered with AES-256-GCM under a random per-install key. The key
// lives in its own file readable only by the user (0600, in a 0700 directory),
// so this is only as strong as those file permissions: anyone who can read
// the key file as this user can read the values. A file that fails its
// authentication tag (tampered, truncated, another install's key) reads as
// empty and is replaced on the next write. Values never reach the log.
// See FORMAT.md for the file layout. Thread-safe.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class ProtectedStore {
  public:
    static constexpr const char* kKeyFile = "protected.key";
    static constexpr const char* kDataFile = "protected.dat";
    static constexpr size_t kKeySize = 32;
    // The temporary each of the two files is written through before it is
    // renamed into place (file name or path alike).
    static std::string temporaryOf(const std::string& file) { return file + ".tmp"; }

    // Opens (creating when missing) the key and the values under `directory`.
    explicit ProtectedStore(std::string directory);
    ~ProtectedStore();
    ProtectedStore(const ProtectedStore&) = delete;
    ProtectedStore& operator=(const ProtectedStore&) = delete;

    // False when no key could be read or made, or when a file that is there
    // could not be read; then nothing is stored.
    bool isOpen() const;
    bool has(const std::string& name) const;
    std::string get(const std::string& name, const std::string& defaultValue = std::string()) const;
    // Each change is written at once; false when it could not be written (a
    // value that could not be written is not kept).
    bool set(const std::string& name, const std::string& value);
    // False when the file could not be rewritten; the values then stay, in the
    // file and in memory, so a secret is never reported gone while it is kept.
    bool remove(const std::string& name);
    bool clear();

    std::string dataPath() const { return m_directory + kDataFile; }
    std::string keyPath() const { return m_directory + kKeyFile; }

  private:
    bool loadKey();
    void loadValues();
    bool writeValues();

    std::string m_directory;  // with a trailing '/'
    mutable std::mutex m_mutex;
    std::vector<uint8_t> m_key;
    std::map<std::string, std::string> m_values;
};

}  // namespace platform
