#include "engine/files/FileUtils.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "engine/core/EngineLog.h"
#include "engine/files/ResourceHook.h"

namespace engine {
namespace {
FileUtils* g_fileUtils = nullptr;

bool isAbsolute(const std::string& name) {
    return !name.empty() && name[0] == '/';
}

bool statRegular(const std::string& path, struct stat* info) {
    return ::stat(path.c_str(), info) == 0 && S_ISREG(info->st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return statRegular(path, &info);
}

// Files up to this size are kept, and all kept bytes are dropped past the
// total, so the kept set stays bounded whatever the game reads.
constexpr size_t kKeepFileMax = size_t(4) << 20;
constexpr size_t kKeepTotalMax = size_t(64) << 20;

// What the watch reports. A folder: names appearing, going or moving (a file
// replaced by a rename, a folder made where a search path had none), and the
// folder itself removed or moved. A kept file: its bytes or attributes
// changed by any path (a hard link too), or the file removed or moved.
constexpr uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

// A child made by fork shares the parent's watch: reading its events would
// take them from the parent. The child opens its own.
std::atomic<bool> g_forked{false};
void markForked() {
    g_forked.store(true);
}

std::string parentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The open read batches of this thread, and whether a read in the
// outermost one has already asked the watch.
thread_local unsigned t_batchDepth = 0;
thread_local bool t_batchAsked = false;

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    if (g_fileUtils == nullptr) {
        g_fileUtils = new FileUtils();
    }
    return g_fileUtils;
}

void FileUtils::destroyInstance() {
    delete g_fileUtils;
    g_fileUtils = nullptr;
}

FileUtils::FileUtils() {
    std::error_code ec;
    const std::string cwd = std::filesystem::current_path(ec).string();
    m_resourcePath = withSlash(cwd);
    m_writablePath = withSlash(cwd) + "writable/";
}

FileUtils::~FileUtils() {
    if (m_watch >= 0) {
        ::close(m_watch);
    }
}

std::string FileUtils::withSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') {
        return path;
    }
    return path + "/";
}

std::string FileUtils::getResourcePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resourcePath;
}

void FileUtils::setResourcePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourcePath = withSlash(path);
    ++m_generation;  // names may now find other files
}

FileUtils::ReadBatch::ReadBatch() {
    if (t_batchDepth++ == 0) {
        t_batchAsked = false;
    }
}

FileUtils::ReadBatch::~ReadBatch() {
    --t_batchDepth;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_kept.clear();
    m_keptBytes = 0;
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        path = m_writablePath;
    }
    // The writable folder is the application's private one: each folder made
    // for it is its owner's alone (a folder already there is left as it is).
    std::string made;
    for (size_t i = 0; i <= path.size(); ++i) {
        if ((i == path.size() || path[i] == '/') && i != 0) {
            made.assign(path, 0, i);
            ::mkdir(made.c_str(), 0700);
        }
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = withSlash(path);
}

void FileUtils::addSearchPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string dir = withSlash(isAbsolute(path) ? path : m_resourcePath + path);
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), dir) == m_searchPaths.end()) {
        m_searchPaths.push_back(dir);
        ++m_generation;  // names may now find other files
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_searchPaths.clear();
        ++m_generation;
    }
    for (const std::string& path : paths) {
        addSearchPath(path);
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

bool FileUtils::isSafeRelativeName(const std::string& name) {
    // A NUL would cut the name short where the system reads it: "..\0x" is "..".
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        if (slash - start == 2 && name.compare(start, 2, "..") == 0) {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

std::string FileUtils::resolve(const std::string& name, struct stat* info, bool* found,
                               std::string* base) const {
    *found = false;
    if (name.empty()) {
        return name;
    }
    if (isAbsolute(name)) {
        *found = statRegular(name, info);
        if (base != nullptr) {
            *base = withSlash(parentOf(name));
        }
        return name;
    }
    std::vector<std::string> dirs;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dirs = m_searchPaths;
        dirs.push_back(m_resourcePath);
    }
    for (const std::string& dir : dirs) {
        std::string candidate = dir + name;
        if (statRegular(candidate, info)) {
            *found = true;
            if (base != nullptr) {
                *base = dir;
            }
            return candidate;
        }
    }
    return name;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || isAbsolute(name)) {
        return name;
    }
    struct stat info {};
    bool found = false;
    return resolve(name, &info, &found);
}

bool FileUtils::isFileExist(const std::string& name) const {
    if (ResourceHook* hook = getResourceHook()) {
        return hook->getFileSize(name.c_str()) > 0;
    }
    return isRegularFile(fullPathForFilename(name));
}

void FileUtils::setResourceHook(ResourceHook* hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hook = hook;
}

ResourceHook* FileUtils::getResourceHook() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hook;
}

unsigned char* FileUtils::readDisk(const std::string& path, const char* mode, size_t* size,
                                   struct stat* read) {
    // A regular file is read with one open, fstat and read: layouts and
    // pictures are read again and again, and stdio's seeks, buffer and
    // second fstat were a good part of each read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0) {
        if (read != nullptr) {
            *read = info;
        }
        const size_t length = static_cast<size_t>(info.st_size);
        auto* data = new (std::nothrow) unsigned char[length + 1];
        size_t got = 0;
        while (data != nullptr && got < length) {
            const ssize_t n = ::read(fd, data + got, length - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;  // an error or a file cut short since the fstat: what was read
            }
            got += static_cast<size_t>(n);
        }
        ::close(fd);
        if (data != nullptr) {
            data[got] = 0;  // texts read by C callers end in a NUL past the size
            *size = got;
        }
        return data;
    }
    ::close(fd);
    if (read != nullptr) {
        read->st_mode = 0;
    }
    return readStream(path, mode, size);
}

unsigned char* FileUtils::readStream(const std::string& path, const char* mode, size_t* size) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (file == nullptr) {
        return nullptr;
    }
    unsigned char* data = nullptr;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long length = std::ftell(file);
        if (length >= 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            data = new (std::nothrow) unsigned char[static_cast<size_t>(length) + 1];
            if (data != nullptr) {
                const size_t got = std::fread(data, 1, static_cast<size_t>(length), file);
                data[got] = 0;  // texts read by C callers end in a NUL past the size
                *size = got;
            }
        }
    }
    std::fclose(file);
    return data;
}

unsigned char* FileUtils::getFileData(const std::string& name, const char* mode, size_t* size,
                                      int* flag) const {
    size_t dummySize = 0;
    if (size == nullptr) {
        size = &dummySize;
    }
    *size = 0;
    if (flag != nullptr) {
        *flag = 0;
    }
    if (name.empty()) {
        return nullptr;
    }
    const char* openMode = (mode != nullptr && mode[0] != '\0') ? mode : "rb";
    if (ResourceHook* hook = getResourceHook()) {
        int hookFlag = 0;
        size_t hookSize = 0;
        unsigned char* data =
            hook->getFileData(name.c_str(), openMode, &hookSize, &hookFlag, 0, ResourceHook::WHOLE_FILE);
        if (data == nullptr) {
            return nullptr;
        }
        *size = hookSize;
        if (flag != nullptr) {
            *flag = hookFlag;
        }
        return data;
    }
    unsigned char* raw = nullptr;
    size_t rawSize = 0;
    const std::shared_ptr<const std::string> bytes = diskBytes(name, openMode, &raw, &rawSize);
    if (raw != nullptr) {
        *size = rawSize;
        return raw;
    }
    if (bytes == nullptr) {
        return nullptr;
    }
    auto* data = new (std::nothrow) unsigned char[bytes->size() + 1];
    if (data == nullptr) {
        return nullptr;
    }
    std::copy(bytes->begin(), bytes->end(), data);
    data[bytes->size()] = 0;  // texts read by C callers end in a NUL past the size
    *size = bytes->size();
    return data;
}

bool FileUtils::watchReadyLocked() const {
    if (g_forked.exchange(false)) {
        // Only this process's copy of the descriptor goes; the parent's watch stays.
        closeWatchLocked();
        m_watchRefused = false;
    }
    if (m_watch >= 0) {
        return true;
    }
    if (m_watchRefused) {
        return false;
    }
    static const bool registered = ::pthread_atfork(nullptr, nullptr, markForked) == 0;
    m_watch = registered ? ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC) : -1;
    if (m_watch < 0) {
        m_watchRefused = true;  // no watch, no kept bytes: every read goes to the disk
        EngineLog::log("files: no change watch (%s); files are read anew each time", std::strerror(errno));
        return false;
    }
    return true;
}

void FileUtils::closeWatchLocked() const {
    if (m_watch >= 0) {
        ::close(m_watch);
    }
    m_watch = -1;
    m_watched.clear();
    ++m_generation;
}

void FileUtils::drainLocked() const {
    // Events are queued by the time the change's own call returns, so a
    // change made before this read is always seen here.
    // Whatever the events say, a new generation starts, so a bounded number
    // of reads suffices even while something writes on and on.
    alignas(struct inotify_event) char buffer[4096];
    for (int reads = 0; reads < 64; ++reads) {
        const ssize_t n = ::read(m_watch, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;  // nothing more
        }
        // Events, or a watch that cannot be read: nothing kept can be trusted.
        // Whatever the events were, every name is resolved and read anew, and
        // its watches set again: a folder or file replaced at a watched path
        // is another one, whose watch is new.
        ++m_generation;
        m_watched.clear();
    }
}

bool FileUtils::watchLocked(const std::string& path, uint32_t mask) const {
    if (m_watched.count(path) != 0) {
        return true;
    }
    const int wd = ::inotify_add_watch(m_watch, path.c_str(), mask | IN_MASK_ADD);
    if (wd < 0) {
        return false;
    }
    m_watched.emplace(path, wd);
    return true;
}

bool FileUtils::watchFoldersLocked(const std::string& base, const std::string& path) const {
    // The base itself, then each folder below it on the way to path, until
    // one is missing: a name made there (a folder or the file) is seen.
    std::string folder = base.size() > 1 && base.back() == '/' ? base.substr(0, base.size() - 1) : base;
    if (!watchLocked(folder, kFolderEvents)) {
        return isDirectory(folder) ? false : watchFoldersLocked(withSlash(parentOf(folder)), folder);
    }
    size_t start = base.size();
    for (;;) {
        const size_t slash = path.find('/', start);
        if (slash == std::string::npos) {
            return true;
        }
        folder = path.substr(0, slash);
        if (!isDirectory(folder)) {
            return true;  // watched above: its making is seen
        }
        if (!watchLocked(folder, kFolderEvents)) {
            return false;
        }
        start = slash + 1;
    }
}

bool FileUtils::watchResolutionLocked(const std::string& name, const std::string& path,
                                      const std::string& base) const {
    if (!watchLocked(path, kFileEvents) || !watchFoldersLocked(base, path)) {
        return false;
    }
    if (isAbsolute(name)) {
        return true;
    }
    // A file of the same name appearing in an earlier search path would be found instead.
    for (const std::string& dir : m_searchPaths) {
        if (dir == base) {
            break;
        }
        if (!watchFoldersLocked(dir, dir + name)) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<const std::string> FileUtils::diskBytes(const std::string& name, const char* mode,
                                                        unsigned char** raw, size_t* rawSize) const {
    // Kept bytes are used while the change watch has reported nothing since
    // they were read: no stat and no path lookup per read.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (watchReadyLocked()) {
            if (t_batchDepth == 0 || !t_batchAsked) {
                drainLocked();
                t_batchAsked = t_batchDepth != 0;
            }
            const auto kept = m_kept.find(name);
            if (kept != m_kept.end()) {
                if (kept->second.generation == m_generation) {
                    return kept->second.bytes;
                }
                m_keptBytes -= kept->second.bytes->size();
                m_kept.erase(kept);
            }
        }
    }
    struct stat info {};
    bool found = false;
    std::string base;
    const std::string path = resolve(name, &info, &found, &base);
    bool keep = false;
    unsigned long long generation = 0;
    if (found) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Watched first, then read: a change after the watches are set is
        // reported, one before them is in what is read.
        if (watchReadyLocked() && watchResolutionLocked(name, path, base)) {
            drainLocked();
            generation = m_generation;
            keep = true;
        }
    }
    if (keep) {
        // Resolved again under the watches: a file that appeared in an
        // earlier search path before they were set is found now.
        struct stat again {};
        bool foundAgain = false;
        keep = resolve(name, &again, &foundAgain) == path && foundAgain;
    }
    size_t size = 0;
    struct stat read {};
    unsigned char* data = readDisk(path, mode, &size, &read);
    if (data == nullptr) {
        return nullptr;
    }
    // Kept only when the whole of a regular file was read.
    keep = keep && S_ISREG(read.st_mode) && read.st_size >= 0 && size_t(read.st_size) == size &&
           size <= kKeepFileMax;
    std::shared_ptr<const std::string> bytes;
    if (keep || raw == nullptr) {
        bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
    }
    if (raw != nullptr) {
        *raw = data;  // the caller wants the buffer itself: no second copy
        *rawSize = size;
    } else {
        delete[] data;
    }
    if (keep) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_keptBytes + size > kKeepTotalMax) {
            // Everything goes, the watches too, so their number stays bounded as well.
            m_kept.clear();
            m_keptBytes = 0;
            closeWatchLocked();
            return bytes;
        }
        KeptFile& entry = m_kept[name];
        m_keptBytes -= entry.bytes != nullptr ? entry.bytes->size() : 0;
        entry.generation = generation;
        entry.bytes = bytes;
        m_keptBytes += size;
    }
    return bytes;
}

std::shared_ptr<const std::string> FileUtils::getSharedContents(const std::string& name) const {
    if (name.empty()) {
        return nullptr;
    }
    if (getResourceHook() != nullptr) {
        size_t size = 0;
        unsigned char* data = getFileData(name, "rb", &size);
        if (data == nullptr) {
            return nullptr;
        }
        auto bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
        delete[] data;
        return bytes;
    }
    return diskBytes(name, "rb");
}

bool FileUtils::getContents(const std::string& name, std::string* out) const {
    const std::shared_ptr<const std::string> bytes = getSharedContents(name);
    if (bytes == nullptr) {
        return false;
    }
    *out = *bytes;
    return true;
}

}  // namespace engine
