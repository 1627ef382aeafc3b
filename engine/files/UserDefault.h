#pragma once
// The stored key/value settings: a small XML file "UserDefault.xml" in the
// writable path, read once when the settings are first used. Setters change
// the values in memory; `flush` writes the file (whole, through a temporary
// file and a rename, so a crash never leaves half a file). Destroying the
// instance flushes unsaved changes. Values are kept as text: booleans "true"
// and "false", numbers in decimal with enough digits to read back the same
// value. A value that is absent or does not read as the asked type gives the
// default. Main thread only.
#include <map>
#include <string>

namespace engine {

class UserDefault {
  public:
    static constexpr const char* FILE_NAME = "UserDefault.xml";

    static UserDefault* getInstance();
    static void destroyInstance();
    // The file the settings live in (writable path + FILE_NAME).
    static std::string getFilePath();
    // The temporary the file is written through before it is renamed into
    // place (file name or path alike).
    static std::string temporaryOf(const std::string& file) { return file + ".tmp"; }

    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = std::string()) const;

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes every value to the file; false (logged) when it cannot be written.
    bool flush();
    bool isDirty() const { return m_dirty; }

  private:
    UserDefault();
    ~UserDefault();

    void load();
    const std::string* find(const char* key) const;
    void store(const char* key, std::string value);

    std::string m_path;
    std::map<std::string, std::string> m_values;
    bool m_dirty = false;
    bool m_failureReported = false;
};

}  // namespace engine
