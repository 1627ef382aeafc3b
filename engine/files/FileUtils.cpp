#include "engine/files/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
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

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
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

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || isAbsolute(name)) {
        return name;
    }
    std::vector<std::string> dirs;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dirs = m_searchPaths;
        dirs.push_back(m_resourcePath);
    }
    for (const std::string& dir : dirs) {
        const std::string candidate = dir + name;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return name;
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

unsigned char* FileUtils::readDisk(const std::string& path, const char* mode, size_t* size) {
    // A regular file is read with one open, fstat and read: layouts and
    // pictures are read again and again, and stdio's seeks, buffer and
    // second fstat were a good part of each read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0) {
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
    return readDisk(fullPathForFilename(name), openMode, size);
}

bool FileUtils::getContents(const std::string& name, std::string* out) const {
    size_t size = 0;
    unsigned char* data = getFileData(name, "rb", &size);
    if (data == nullptr) {
        return false;
    }
    out->assign(reinterpret_cast<const char*>(data), size);
    delete[] data;
    return true;
}

}  // namespace engine
