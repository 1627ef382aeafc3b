#pragma once
// The engine's file access: the resource path (the packaged files), the
// writable path (settings, downloads), search paths, full-path lookup and the
// resource-hook slot. With a hook installed every read goes to the hook with
// the name as given; without one, names are resolved on disk: an absolute name
// as it is, a relative one in each search path in order, then in the resource
// path. Disk files' bytes are kept between reads while a change watch
// (inotify) on the file, its folders and the earlier search paths reports
// nothing: a file rewritten, replaced by a rename, removed or shadowed by a
// new file in an earlier search path is read anew. Not seen: writes through
// a memory mapping, and a folder above a search path moved or a link in the
// path repointed (purgeCachedEntries drops everything). Thread-safe: reads
// may come from any thread.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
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

    // Drops the kept bytes of disk files (changes the watch sees drop them anyway).
    void purgeCachedEntries();

    // Held around a burst of reads (a screen building its nodes from forty
    // layouts): while one lives on a thread, that thread's reads ask the
    // change watch for pending changes once, at the first read, instead of
    // at every read. A change made before the batch's first read is seen; one
    // made while the batch is open is seen by the first read after it closes.
    // Batches nest (the outermost counts); other threads are not affected.
    class ReadBatch {
      public:
        ReadBatch();
        ~ReadBatch();
        ReadBatch(const ReadBatch&) = delete;
        ReadBatch& operator=(const ReadBatch&) = delete;
    };

  private:
    FileUtils();
    ~FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // A disk file's bytes as last read, by the name asked for, with the
    // generation of the change watch they were read in: any change the watch
    // reports (or a change of the search paths) starts a new generation, and
    // bytes of an older one are read anew.
    struct KeptFile {
        unsigned long long generation = 0;
        std::shared_ptr<const std::string> bytes;
    };

    // The resolved path (the name unchanged when nowhere) and, when found,
    // the regular file's stat and the directory it was found under (its
    // search path or resource path; the file's own folder for an absolute name).
    std::string resolve(const std::string& name, struct stat* info, bool* found,
                        std::string* base = nullptr) const;
    // The kept bytes, or the file read anew (kept when it may be). With raw,
    // a file read anew is handed over as its new[] buffer in *raw instead.
    std::shared_ptr<const std::string> diskBytes(const std::string& name, const char* mode,
                                                 unsigned char** raw = nullptr,
                                                 size_t* rawSize = nullptr) const;

    // The change watch (inotify), opened on first use; false when the system
    // gives none, and then nothing is kept.
    bool watchReadyLocked() const;
    // Reads the watch's pending events: any event starts a new generation.
    void drainLocked() const;
    // Watches what decides the name's bytes: the found file itself, every
    // folder from its base down to the file's, and for each earlier search
    // path the folders where a file of that name could appear. False when a
    // watch could not be set.
    bool watchResolutionLocked(const std::string& name, const std::string& path,
                               const std::string& base) const;
    bool watchLocked(const std::string& path, uint32_t mask) const;
    // Folders from base (with '/') down to the deepest existing one on the way to path.
    bool watchFoldersLocked(const std::string& base, const std::string& path) const;
    void closeWatchLocked() const;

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
    mutable std::unordered_map<std::string, KeptFile> m_kept;  // by the name asked for
    mutable size_t m_keptBytes = 0;
    mutable int m_watch = -1;  // the inotify descriptor
    mutable bool m_watchRefused = false;
    mutable unsigned long long m_generation = 1;
    // Paths watched since the last event (after one, they are watched again as read).
    mutable std::unordered_map<std::string, int> m_watched;
};

}  // namespace engine
