/*
 * Compares the stored version name and code with the installed ones at launch and clears out old
 * files when they differ. versionCompare decides, removeInstalledFiles opens the writable folder,
 * and removeIn walks it recursively through open descriptors, asking keptBySdk about each file
 * before unlinking it. The new version is stored only after the removal has run.
 */
#include "VersionCompare.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "core.h"
#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "userLogoManager.h"

namespace app {
namespace {

constexpr const char* kVersionKey = "app_version";
constexpr const char* kCodeKey = "app_code";
// Folders nested deeper are left alone: the walk holds one descriptor per level.
constexpr int kMaxDepth = 64;

// Looks at the full path, so a match in a folder's name keeps all files below it: "/w/TRel/a.bin"
// is kept because of its folder.
bool keptBySdk(const std::string& path) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("trel") != std::string::npos;
}

// Walks the folder open as `dirFd` (taken over and closed). Every step is
// relative to an open folder and refuses links, so a folder replaced by a
// link while the walk runs is never entered.
void removeIn(int dirFd, const std::string& path, int depth) {
    DIR* dir = fdopendir(dirFd);
    // A successful fdopendir hands the descriptor to the stream, and closedir closes it at the
    // end; on failure it is still ours to close.
    if (dir == nullptr) {
        ::close(dirFd);
        return;
    }
    while (struct dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        const std::string full = path + "/" + name;
        struct stat st;
        if (fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            // The starting folder has depth 0, so folders down to depth 64 are walked and anything
            // below them stays.
            if (depth < kMaxDepth) {
                const int child =
                    openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (child >= 0) {
                    removeIn(child, full, depth + 1);
                }
            }
            continue;
        }
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
            continue;  // sockets, pipes and devices are no installation's files
        }
        if (keptBySdk(full)) {
            continue;
        }
        // With flag 0 unlinkat does not remove directories, so an entry swapped for a folder since
        // fstatat is logged as an error, not deleted.
        if (unlinkat(dirfd(dir), name.c_str(), 0) != 0) {
            engine::EngineLog::log("Error: %s \r\n", full.c_str());
        }
    }
    closedir(dir);
}

}  // namespace

void removeInstalledFiles(const std::string& directory) {
    std::string root = directory;
    // Trailing slashes are cut so that logged paths have no doubled slash; a lone "/" is kept. If
    // the folder cannot be opened, nothing is removed.
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        removeIn(fd, root, 0);
    }
}

bool versionCompare() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    const std::string storedVersion = settings->getStringForKey(kVersionKey, "");
    const std::string storedCode = settings->getStringForKey(kCodeKey, "");
    const std::string version = core::getShowClientVersion();
    const std::string code = core::getClientVersion();
    // One difference is enough: stored "1.2" and "12" against installed "1.3" and "12" counts as
    // changed.
    const bool unchanged = !storedVersion.empty() && !storedCode.empty() && !version.empty() &&
                           !code.empty() && version == storedVersion && code == storedCode;
    if (!unchanged) {
        const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
        engine::EngineLog::log("mUpdateResourcePath:%s", writable.c_str());
        removeInstalledFiles(writable);
        userLogoManager::instance()->clearLogoCache();
    }
    // Stored after the removal, so a launch cut short during it finds no matching version next
    // time and repeats the removal.
    settings->setStringForKey(kVersionKey, version);
    settings->setStringForKey(kCodeKey, code);
    settings->flush();
    return !unchanged;
}

}  // namespace app
