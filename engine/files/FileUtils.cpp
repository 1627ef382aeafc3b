#include "engine/files/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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
// A file whose times are this recent may still be rewritten within the same
// tick of the file system's clock, unseen by its times, so it is not kept.
constexpr long long kSettledNanoseconds = 1000000000LL;

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool settled(const struct stat& info) {
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) {
        return false;
    }
    auto nanoseconds = [](const timespec& t) { return (long long)t.tv_sec * 1000000000LL + t.tv_nsec; };
    const long long newest = std::max(nanoseconds(info.st_mtim), nanoseconds(info.st_ctim));
    return nanoseconds(now) - newest > kSettledNanoseconds;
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
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_kept.clear();
    m_keptBytes = 0;
}

bool FileUtils::sameFile(const KeptFile& kept, const struct stat& info) {
    return kept.device == info.st_dev && kept.inode == info.st_ino && kept.size == info.st_size &&
           sameTime(kept.modified, info.st_mtim) && sameTime(kept.changed, info.st_ctim);
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        path = m_writablePath;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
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
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_searchPaths.clear();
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

std::string FileUtils::resolve(const std::string& name, struct stat* info, bool* found) const {
    *found = false;
    if (name.empty()) {
        return name;
    }
    if (isAbsolute(name)) {
        *found = statRegular(name, info);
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

std::shared_ptr<const std::string> FileUtils::diskBytes(const std::string& name, const char* mode,
                                                        unsigned char** raw, size_t* rawSize) const {
    // The search-path stat that finds the file also tells whether the bytes
    // kept from an earlier read are still the file's.
    struct stat info {};
    bool found = false;
    const std::string path = resolve(name, &info, &found);
    if (found) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto kept = m_kept.find(path);
        if (kept != m_kept.end()) {
            if (sameFile(kept->second, info)) {
                return kept->second.bytes;
            }
            m_keptBytes -= kept->second.bytes->size();
            m_kept.erase(kept);
        }
    }
    size_t size = 0;
    struct stat read {};
    unsigned char* data = readDisk(path, mode, &size, &read);
    if (data == nullptr) {
        return nullptr;
    }
    // Kept only when the whole of a settled regular file was read.
    const bool keep = found && S_ISREG(read.st_mode) && read.st_size >= 0 && size_t(read.st_size) == size &&
                      size <= kKeepFileMax && settled(read);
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
            m_kept.clear();
            m_keptBytes = 0;
        }
        KeptFile& entry = m_kept[path];
        m_keptBytes -= entry.bytes != nullptr ? entry.bytes->size() : 0;
        entry.device = read.st_dev;
        entry.inode = read.st_ino;
        entry.size = read.st_size;
        entry.modified = read.st_mtim;
        entry.changed = read.st_ctim;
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
