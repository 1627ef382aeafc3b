#pragma once
// The engine's file access: the resource path (the packaged files), the
// writable path (settings, downloads), search paths, full-path lookup and the
// resource-hook slot. With a hook installed every read goes to the hook with
// the name as given; without one, names are resolved on disk: an absolute name
// as it is, a relative one in each search path in order, then in the resource
// path. Thread-safe: reads may come from any thread.
#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ResourceHook;

class FileUtils {
  public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // Both paths are kept with one trailing '/'.
    std::string getResourcePath() const;
    void setResourcePath(const std::string& path);
    // The writable directory (created when missing); by default "writable/"
    // under the working directory.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // A relative search path is taken under the resource path. Adding one that
    // is already there does nothing.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // A name from data that stays below the directory it is taken in: not
    // empty, not absolute, no backslash, no NUL and no ".." part.
    static bool isSafeRelativeName(const std::string& name);

    // The path on disk where the file is found; the name unchanged when nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    // Through the hook (its file size) when installed, else on disk.
    bool isFileExist(const std::string& name) const;

    // Non-owning; null removes the hook.
    void setResourceHook(ResourceHook* hook);
    ResourceHook* getResourceHook() const;

    // The whole file, allocated with new[] (free with delete[]), or null with
    // *size 0. A flag from the hook is passed on when asked for.
    unsigned char* getFileData(const std::string& name, const char* mode, size_t* size,
                               int* flag = nullptr) const;
    // Convenience: the file into a string; false when not found.
    bool getContents(const std::string& name, std::string* out) const;

    // The same, shared: a disk file's kept bytes themselves (never changed;
    // a changed file gives new ones). Null when not found.
    std::shared_ptr<const std::string> getSharedContents(const std::string& name) const;

    // Drops the kept bytes of disk files (they are also checked on every read).
    void purgeCachedEntries();

  private:
    FileUtils();

    // A disk file's bytes as last read, with the identity of what was read.
    // A read uses them only while the file's stat still matches (device,
    // inode, size, modification and change times), so a file replaced or
    // rewritten since is read anew; files changed within the last seconds
    // are never kept, since a rewrite in the same clock tick keeps the times.
    struct KeptFile {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        std::shared_ptr<const std::string> bytes;
    };

    // The resolved path (the name unchanged when nowhere) and, when found,
    // the regular file's stat.
    std::string resolve(const std::string& name, struct stat* info, bool* found) const;
    // The kept bytes, or the file read anew (kept when it may be). With raw,
    // a file read anew is handed over as its new[] buffer in *raw instead.
    std::shared_ptr<const std::string> diskBytes(const std::string& name, const char* mode,
                                                 unsigned char** raw = nullptr,
                                                 size_t* rawSize = nullptr) const;
    static bool sameFile(const KeptFile& kept, const struct stat& info);

    static std::string withSlash(const std::string& path);
    // read is the fstat of what was read (st_size is the whole file, even if
    // cut short since); its mode is 0 when the file was not regular.
    static unsigned char* readDisk(const std::string& path, const char* mode, size_t* size,
                                   struct stat* read = nullptr);
    // Anything but a regular file, read through stdio as before.
    static unsigned char* readStream(const std::string& path, const char* mode, size_t* size);

    mutable std::mutex m_mutex;
    std::string m_resourcePath;
    std::string m_writablePath;
    std::vector<std::string> m_searchPaths;  // as resolved directories, with '/'
    ResourceHook* m_hook = nullptr;
    mutable std::unordered_map<std::string, KeptFile> m_kept;  // by resolved path
    mutable size_t m_keptBytes = 0;
};

}  // namespace engine
