/*
 * Finds and reads game resources by relative name across an update group and a default group,
 * looking in archives, in the application package and in plain directories. Calling init sets the
 * base paths, installs the engine and download hooks and registers the archives listed in
 * resources.xml; open then walks the groups in order, and getFileData wraps it for callers that
 * want raw bytes. When an image still has to be downloaded, getFileData delivers a placeholder and
 * remembers the name; notifyImageFileDownloaded later queues that name and UpdateTexture reloads
 * it. File reads and the two texture sets have separate mutexes, taken in that order.
 */
#include "ResourceManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Archive.h"
#include "ArchiveManager.h"
#include "ConfigFile.h"
#include "FileStream.h"
#include "PlistCache.h"
#include "StringUtil.h"
#include "SystemUtil.h"
#include "Trace.h"
#include "ZovPackMemoryArchive.h"

namespace Zov {

const char* const ResourceManager::DEFAULT_RESOURCE_GROUP_NAME = "General";
const char* const ResourceManager::UPDATE_RESOURCE_GROUP_NAME = "Update";
const char* const ResourceManager::ROOT_RESOURCE_GROUP_NAME = "Root";
const char* const ResourceManager::PACK_EXTENSIONS = ".fo";
const char* const ResourceManager::PROJECT_NAME = "zov.app";
const char* const ResourceManager::RESOURCE_TYPE_PATHS[2] = {"others", "uirolepic"};

namespace {

// Search order for lookups: the update group comes first, so a downloaded file hides the installed
// one of the same name.
const char* const kGroupOrder[2] = {ResourceManager::UPDATE_RESOURCE_GROUP_NAME,
                                    ResourceManager::DEFAULT_RESOURCE_GROUP_NAME};

// Backslashes become slashes. Refused (false): an empty name, an absolute one,
// one with a ".." part, so no lookup leaves its base directory, and one with a NUL.
bool normaliseName(const std::string& in, std::string& out) {
    out = in;
    for (char& c : out) {
        if (c == '\\') {
            c = '/';
        }
    }
    // A NUL would cut the name short at the file layer, so "x/..\0y" could
    // reach what the part before it names; the engine refuses such names too.
    if (out.empty() || out[0] == '/' || out.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // The bound includes out.size(), so the empty part after a trailing slash is handled as well.
    // Whole parts are compared: "a/../b" is refused, while "a..b/c" passes.
    while (start <= out.size()) {
        size_t end = out.find('/', start);
        if (end == std::string::npos) {
            end = out.size();
        }
        if (out.compare(start, end - start, "..") == 0 && end - start == 2) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Archive name and member at the earliest '/'. Without one the archive name
// is "null", and no archive is asked at all (not even one named "null.fo").
bool splitName(const std::string& name, std::string& archive, std::string& member) {
    size_t slash = name.find('/');
    if (slash == std::string::npos) {
        archive = "null";
        member = name;
        return false;
    }
    // "ui/icons/a.png" gives archive "ui" and member "icons/a.png"; later slashes stay in the
    // member.
    archive = name.substr(0, slash);
    member = name.substr(slash + 1);
    return true;
}

// The resource layer only reads: a write mode from a caller must never
// truncate or create a file.
const char* readMode(const char* mode) {
    // "r" and "rb" pass unchanged; null, "w" and "r+b" all become "rb".
    if (mode == nullptr || mode[0] != 'r' || std::strchr(mode, '+') != nullptr) {
        return "rb";
    }
    return mode;
}

bool fileOpens(const std::string& path) {
    // Existence is tested by opening, so a file that cannot be read counts as absent.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    std::fclose(f);
    return true;
}

std::vector<std::string> splitParts(const std::string& text) {
    return StringUtil::split(text, ",");
}

}  // namespace

ResourceManager::ResourceManager() {
    // Both groups exist before init runs. Other groups are created by addLocation when the
    // configuration first names them.
    createResourceGroup(DEFAULT_RESOURCE_GROUP_NAME);
    createResourceGroup(UPDATE_RESOURCE_GROUP_NAME);
}

ResourceManager::~ResourceManager() {
    if (mEngine) {
        // The engine and the downloader hold a pointer to this manager from init on, so both are
        // detached before anything is torn down.
        mEngine->setResourceHook(nullptr);
    }
    setDownloadNotice(nullptr);
    ArchiveManager::destroy();
    for (auto& item : mResourceGroups) {
        delete item.second;
    }
    mResourceGroups.clear();
}

void ResourceManager::setEngine(std::unique_ptr<ResourceEngine> engine) {
    mEngine = std::move(engine);
}

// Formats into a fixed buffer: a line longer than 2047 bytes is cut, not refused. The finished
// text goes to TRACE as an argument, so a percent sign inside it is not read as a format.
void ResourceManager::logLine(const char* format, ...) {
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (mEngine) {
        mEngine->log(text);
    } else {
        TRACE("%s", text);
    }
}

// The order matters: the paths come first because locations are built from them, and the archive
// manager is initialised before its factories are asked about. Without an engine the paths keep
// the values they already have.
bool ResourceManager::init(const std::string& /*unused1*/, const std::string& /*unused2*/) {
    mReleaseRequested = false;
    if (mEngine) {
        mBaseResourcePath = mEngine->getResourcePath();
        mUpdateResourcePath = mEngine->getWritablePath();
    }
    // Paths are joined with "/" below, so one trailing slash is taken off: "/w/files/" becomes
    // "/w/files".
    if (!mUpdateResourcePath.empty() && mUpdateResourcePath.back() == '/') {
        mUpdateResourcePath.pop_back();
    }
    logLine("mBaseResourcePath:%s, mUpdateResourcePath:%s\n", mBaseResourcePath.c_str(),
            mUpdateResourcePath.c_str());

    ArchiveManager::instance()->init();
    if (mEngine) {
        mEngine->setResourceHook(this);
    }
    setDownloadNotice(this);

    // A resource path containing ".apk" is a package, read through the engine's reader, and is
    // kept as it is. Otherwise it is a directory and the resources lie in its "data" folder.
    if (mBaseResourcePath.find(".apk") != std::string::npos) {
        if (mEngine) {
            mZipFile = mEngine->openPackage(mBaseResourcePath);
        }
        if (mZipFile) {
            mZipFile->getEntryNames(mZipFileList);
        }
    } else {
        if (!mBaseResourcePath.empty() && mBaseResourcePath.back() == '/') {
            mBaseResourcePath.pop_back();
        }
        mBaseResourcePath += "/data";
    }
    // The root directory lies inside the writable one, for example "/w/files/Root", so packs
    // copied out of the package can be stored there.
    mRootResourcePath = mUpdateResourcePath + "/" + ROOT_RESOURCE_GROUP_NAME;

    ConfigFile config;
    config.load("resources.xml");
    // A section's name is the resource group; in each of its pairs the key is the archive type and
    // the value the archive's file name. The "defaultImages" section is different: it maps a
    // directory to the placeholder image used for it.
    for (const auto& section : config.getSectionIterator()) {
        if (section.first == "defaultImages") {
            for (const auto& pair : section.second) {
                mDefaultImages[pair.first] = pair.second;
            }
            continue;
        }
        for (const auto& pair : section.second) {
            // The list is a downloadable file: a bad entry is skipped, never
            // allowed to end the start.
            if (!ArchiveManager::instance()->hasFactory(pair.first)) {
                logLine("resources.xml: unknown archive type %s for %s in %s", pair.first.c_str(),
                        pair.second.c_str(), section.first.c_str());
                continue;
            }
            std::string checked;
            // An archive name must be a single path part: "ui.fo" is accepted, "packs/ui.fo" is
            // refused.
            if (!normaliseName(pair.second, checked) || checked.find('/') != std::string::npos) {
                logLine("resources.xml: refused archive name %s in %s", pair.second.c_str(),
                        section.first.c_str());
                continue;
            }
            // The copy must come before addLocation, which loads a default-group archive from the
            // directory the copy is written to.
            cacheFile(pair.second, section.first);
            addLocation(pair.second, pair.first, section.first);
        }
    }
    return true;
}

// Throws the int 0 when the name is taken, so callers look the group up first, as addLocation
// does. The map holds an owning plain pointer, deleted by deleteGroup or by the destructor.
ResourceManager::ResourceGroup* ResourceManager::createResourceGroup(const std::string& name) {
    if (mResourceGroups.count(name) != 0) {
        throw 0;
    }
    auto* group = new ResourceGroup();
    group->name = name;
    mResourceGroups[name] = group;
    return group;
}

ResourceManager::ResourceGroup* ResourceManager::getResourceGroup(const std::string& name) const {
    auto it = mResourceGroups.find(name);
    return it == mResourceGroups.end() ? nullptr : it->second;
}

void ResourceManager::deleteGroup(ResourceGroup* group) {
    if (group == nullptr) {
        return;
    }
    auto it = mResourceGroups.find(group->name);
    // The map entry goes only when it still refers to this very group; another group registered
    // under the same name stays.
    if (it != mResourceGroups.end() && it->second == group) {
        mResourceGroups.erase(it);
    }
    delete group;
}

// The archive name is the file name without its extension, as addLocation registers it. Null when
// either the group or the archive is unknown.
Archive* ResourceManager::getArchive(const std::string& archiveName, const std::string& groupName) const {
    ResourceGroup* group = getResourceGroup(groupName);
    if (group == nullptr) {
        return nullptr;
    }
    auto it = group->archives.find(archiveName);
    return it == group->archives.end() ? nullptr : it->second;
}

// A group that is neither update nor root falls back to the base path. With a package that base is
// the package file itself.
std::string ResourceManager::getResourcePathByType(const std::string& group) const {
    if (group == UPDATE_RESOURCE_GROUP_NAME) {
        return mUpdateResourcePath;
    }
    if (group == ROOT_RESOURCE_GROUP_NAME) {
        return mRootResourcePath;
    }
    return mBaseResourcePath;
}

void ResourceManager::addLocation(const std::string& archiveName, const std::string& type,
                                  const std::string& group) {
    ResourceGroup* target = getResourceGroup(group);
    if (target == nullptr) {
        target = createResourceGroup(group);
    }
    // Default-group archives load from the root directory, where cacheFile puts the packs it
    // copies out of the package, and not from the base path.
    std::string directory =
        group == DEFAULT_RESOURCE_GROUP_NAME ? mRootResourcePath : getResourcePathByType(group);
    Archive* archive = ArchiveManager::instance()->load(archiveName, type, group, directory);
    if (type == "ZovMemoryPack") {
        if (auto* memory = dynamic_cast<ZovPackMemoryArchive*>(archive)) {
            size_t size = 0;
            // This takes the file data mutex, which is not recursive, so addLocation must not be
            // called with that mutex held. If the file cannot be opened, data is null and size
            // stays 0.
            unsigned char* data = getFileData(archiveName, "r", &size, nullptr, 0, WHOLE_FILE);
            memory->load(data, static_cast<uint32_t>(size));
            delete[] data;
        }
    }
    // "ui.fo" is registered as "ui", the first path part that open looks for. An archive whose
    // name lacks the extension is loaded but cannot be found through getArchive. A second one of
    // the same name replaces the pointer in this group.
    size_t ext = archiveName.find(PACK_EXTENSIONS);
    if (ext != std::string::npos) {
        target->archives[archiveName.substr(0, ext)] = archive;
    }
}

void ResourceManager::cacheFile(const std::string& archiveName, const std::string& group) {
    // Packs are copied for the default group when a package is open; a directory install needs no
    // copy. An existing copy is replaced on each start, so it follows the package.
    if (group != DEFAULT_RESOURCE_GROUP_NAME || !mZipFile) {
        return;
    }
    std::string checked;
    if (!normaliseName(archiveName, checked)) {
        return;
    }
    std::string bytes;
    if (!mZipFile->getFileData("assets/data/" + checked, bytes) || bytes.empty()) {
        return;
    }
    // Written beside and renamed over, so a failed copy never leaves a cut pack.
    std::string target = mRootResourcePath + "/" + checked;
    std::string temporary = target + ".tmp";
    SystemUtil::makeDir(target);
    // Clears a temporary file that an interrupted earlier copy may have left.
    std::remove(temporary.c_str());
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (f == nullptr) {
        return;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The call stands before "&& ok" so that it runs even after an earlier failure: the file is
    // closed in each case, and one failed step is enough to reject the copy.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        logLine("cacheFile failed: %s", target.c_str());
    }
}

// Reads a slice of a plain file into memory. The result is either the complete slice or null; a
// partial read is not handed on.
std::unique_ptr<MemStream> ResourceManager::readFile(const std::string& path, const char* mode,
                                                     uint32_t offset, uint32_t length) const {
    FileStream file(path, readMode(mode));
    if (file.status() != Stream::StatusOpen) {
        return nullptr;
    }
    uint32_t size = file.size();
    // An offset equal to the size is allowed and asks for zero bytes; a larger one is refused,
    // which also keeps the subtraction below from wrapping.
    if (offset > size) {
        return nullptr;
    }
    uint32_t left = size - offset;
    // A length past the end is clamped: size 100, offset 90 and length 50 give 10 bytes.
    uint32_t count = (length == WHOLE_FILE || length > left) ? left : length;
    auto stream = std::make_unique<MemStream>(count);
    // Checks that the stream really got its memory before anything is read into it.
    if (stream->data() == nullptr || stream->size() != count) {
        return nullptr;
    }
    if (!file.seek(offset, Stream::SeekStart)) {
        return nullptr;
    }
    if (count != 0 && file.read(stream->data(), count) != static_cast<int>(count)) {
        return nullptr;
    }
    return stream;
}

std::unique_ptr<MemStream> ResourceManager::readPackage(const std::string& entry, uint32_t offset,
                                                        uint32_t length) const {
    std::string bytes;
    // The reader delivers whole entries, so even a small slice fetches the full entry first. An
    // empty entry is treated as absent.
    if (!mZipFile || !mZipFile->getFileData(entry, bytes) || bytes.empty() || offset > bytes.size()) {
        return nullptr;
    }
    size_t left = bytes.size() - offset;
    size_t count = (length == WHOLE_FILE || length > left) ? left : length;
    auto stream = std::make_unique<MemStream>(static_cast<uint32_t>(count));
    if (stream->data() == nullptr || stream->size() != count) {
        return nullptr;
    }
    std::memcpy(stream->data(), bytes.data() + offset, count);
    return stream;
}

// Within each group the archive is asked first, then the package (default group only), then the
// plain file. The caller gets its own stream, or null when the name is refused or nothing matches.
std::unique_ptr<MemStream> ResourceManager::open(const std::string& name, const char* mode, uint32_t offset,
                                                 uint32_t length) {
    std::string path;
    if (!normaliseName(name, path)) {
        return nullptr;
    }
    // Frame lists live in the "sceneplist" packs and directories.
    if (path.find(".plist") != std::string::npos) {
        // "images/ui.plist" becomes "sceneplist/images/ui.plist", which splits into archive
        // "sceneplist" and member "images/ui.plist".
        path = "sceneplist/" + path;
    }
    std::string archiveName, member;
    bool inArchive = splitName(path, archiveName, member);
    for (const char* groupName : kGroupOrder) {
        if (Archive* archive = inArchive ? getArchive(archiveName, groupName) : nullptr) {
            if (archive->exists(member)) {
                return archive->open(member, offset, length);  // found: its answer ends the search
            }
        }
        if (groupName == DEFAULT_RESOURCE_GROUP_NAME && mZipFile) {
            if (auto stream = readPackage("assets/data/" + path, offset, length)) {
                return stream;
            }
        }
        if (auto stream = readFile(getResourcePathByType(groupName) + "/" + path, mode, offset, length)) {
            return stream;
        }
    }
    return nullptr;
}

// Returns an array the caller must release with delete[], or null. On failure size is set to 0
// while flag is left untouched. The mutex is held for the whole call, so nothing reached from here
// may call getFileData again.
unsigned char* ResourceManager::getFileData(const std::string& name, const char* mode, size_t* size,
                                            int* flag, uint32_t offset, uint32_t length) {
    std::lock_guard<std::mutex> lock(mFileDataMutex);
    uint64_t started = xMstimeGetTime();
    std::string requested = name;
    size_t project = requested.find(PROJECT_NAME);
    if (project != std::string::npos) {
        // "/x/zov.app/ui/a.png" is cut to "ui/a.png". A name that ends with the project name
        // leaves an empty string, which open refuses.
        size_t cut = project + std::strlen(PROJECT_NAME) + 1;  // and the separator after it
        requested = cut < requested.size() ? requested.substr(cut) : std::string();
    }
    if (size != nullptr) {
        *size = 0;
    }
    int delivered = 0;
    std::string lookup = requested;
    // For an image awaiting download, the directory's default image is read instead. The flag then
    // tells the cases apart: 0 for the requested file, 3 for a placeholder that isExist finds, 2
    // for one it does not. Type 7, a name without a known image extension, skips this.
    if (getImageType(requested) != 7 && IsFileNeedDownload(requested)) {
        lookup = getDefaultImage(requested);
        delivered = isExist(lookup) ? 3 : 2;
    }
    std::unique_ptr<MemStream> stream = open(lookup, mode, offset, length);
    if (!stream) {
        return nullptr;
    }
    if (delivered == 2 || delivered == 3) {
        // Remembers the requested name, not the placeholder's, because the download notice arrives
        // under the requested one. The texture mutex is taken inside the file data mutex, so code
        // holding the texture mutex must not call getFileData.
        std::lock_guard<std::mutex> textures(mTextureMutex);
        mPlaceholderFiles.insert(requested);
    }
    if (flag != nullptr) {
        *flag = delivered;
    }
    if (size != nullptr) {
        *size = stream->size();
    }
    // The bytes must outlive the stream: it gives up releasing them before it is destroyed, and
    // ownership passes to the caller.
    stream->setAutoRelease(false);
    unsigned char* bytes = stream->data();
    stream.reset();
    // The clock started after the lock was taken, so time spent waiting for another reader is not
    // counted.
    uint64_t elapsed = xMstimeGetTime() - started;
    if (elapsed > 50) {
        logLine("\n----------------\n 文件:%s \n读取时间:%f 耗秒 \n----------------\n", requested.c_str(),
                static_cast<double>(elapsed));
    }
    return bytes;
}

// On success exactly one kind of result is filled: archive with member, or file. Callers must set
// archive to null beforehand, since that pointer tells them which kind it was. It looks in
// archives and plain directories.
bool ResourceManager::findInGroups(const std::string& name, Archive** archive, std::string* member,
                                   std::string* file) {
    std::string path;
    if (!normaliseName(name, path)) {
        return false;
    }
    std::string archiveName, memberName;
    bool inArchive = splitName(path, archiveName, memberName);
    for (const char* groupName : kGroupOrder) {
        if (Archive* a = inArchive ? getArchive(archiveName, groupName) : nullptr) {
            if (a->exists(memberName)) {
                *archive = a;
                *member = memberName;
                return true;
            }
        }
        std::string candidate = getResourcePathByType(groupName) + "/" + path;
        if (fileOpens(candidate)) {
            *file = candidate;
            return true;
        }
    }
    return false;
}

bool ResourceManager::isExist(const std::string& name) {
    Archive* archive = nullptr;
    std::string member, file;
    return findInGroups(name, &archive, &member, &file);
}

// Returns 0 for a missing file as well as for an empty one, so the size alone does not prove that
// a file exists.
uint32_t ResourceManager::getFileSize(const std::string& name) {
    Archive* archive = nullptr;
    std::string member, file;
    if (!findInGroups(name, &archive, &member, &file)) {
        return 0;
    }
    if (archive != nullptr) {
        return archive->getSize(member);
    }
    FileStream stream(file, "rb");
    return stream.status() == Stream::StatusOpen ? stream.size() : 0;
}

std::string ResourceManager::getPlistByFramename(const std::string& frameName) {
    return PlistCache::GetPlistCache()->GetPlistByFramename(frameName);
}

// Gives the full path when the update directory has the file; otherwise the name comes back
// exactly as passed, backslashes included.
std::string ResourceManager::getFilePahtByFilename(const std::string& name) {
    std::string path;
    if (!normaliseName(name, path)) {
        return name;
    }
    std::string candidate = mUpdateResourcePath + "/" + path;
    return fileOpens(candidate) ? candidate : name;
}

// Collects names relative to path from both groups and appends them to list, keeping what is
// there. The set removes duplicates between sources and sorts the names, an order PlistCache
// relies on when two frame lists define the same frame.
void ResourceManager::getAllFiles(const std::string& path, std::vector<std::string>& list) {
    std::string normalised;
    if (!normaliseName(path, normalised)) {
        return;
    }
    // The first part names the archive and the rest filters its members; a path without a slash
    // takes the whole archive.
    std::string archiveName = normalised;
    std::string sub;
    size_t slash = normalised.find('/');
    if (slash != std::string::npos) {
        archiveName = normalised.substr(0, slash);
        sub = normalised.substr(slash + 1);
    }
    std::set<std::string> names;
    for (const char* groupName : kGroupOrder) {
        if (Archive* archive = getArchive(archiveName, groupName)) {
            std::vector<std::string> members;
            archive->getAllfiles(members);
            for (std::string member : members) {
                for (char& c : member) {
                    if (c == '\\') {
                        c = '/';
                    }
                }
                // For path "ui/icons", member "icons/a.png" is listed as "a.png". The slash after
                // the prefix is checked, so "icons2/a.png" does not match.
                if (sub.empty()) {
                    names.insert(member);
                } else if (member.size() > sub.size() + 1 && member.compare(0, sub.size(), sub) == 0 &&
                           member[sub.size()] == '/') {
                    names.insert(member.substr(sub.size() + 1));
                }
            }
        }
        const auto listDirectory = [&](const std::string& directory) {
            std::vector<FileSimpleInfo> files;
            SystemUtil::FindFiles(directory, files, true);
            for (const FileSimpleInfo& info : files) {
                // Cuts off the directory and its separator, so plain files are named the same way
                // as archive members.
                if (info.fullPath.size() > directory.size() + 1) {
                    names.insert(info.fullPath.substr(directory.size() + 1));
                }
            }
        };
        if (groupName == UPDATE_RESOURCE_GROUP_NAME) {
            listDirectory(mUpdateResourcePath + "/" + normalised);
        } else if (!mZipFile && groupName == DEFAULT_RESOURCE_GROUP_NAME) {
            // Installed as a directory (the desktop), the base directory stands where the
            // package's assets/data would: its folder is listed as the update one is.
            listDirectory(mBaseResourcePath + "/" + normalised);
        } else {
            // The trailing slash makes the prefix match whole directory names: "assets/data/ui/"
            // does not pick up entries of "ui2".
            std::string prefix = "assets/data/" + normalised + "/";
            for (const std::string& entry : mZipFileList) {
                size_t at = entry.find(prefix);
                if (at != std::string::npos && entry.size() > at + prefix.size()) {
                    names.insert(entry.substr(at + prefix.size()));
                }
            }
            logLine("mZipFileList size:%d", static_cast<int>(names.size()));
        }
    }
    list.insert(list.end(), names.begin(), names.end());
}

// "icons/items/1.png" looks up "icons/items". A name without a slash is itself the key; an
// unlisted directory gives an empty string.
std::string ResourceManager::getDefaultImage(const std::string& name) const {
    size_t slash = name.rfind('/');
    std::string directory = slash == std::string::npos ? name : name.substr(0, slash);
    auto it = mDefaultImages.find(directory);
    return it == mDefaultImages.end() ? std::string() : it->second;
}

// Resolves ".." and drops empty parts: "/a/b/../c//d" becomes "a/c/d", without the leading slash.
// A ".." with nothing left to remove is ignored, and a "." part is kept.
std::string ResourceManager::formatFileDir(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty()) {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i != 0) {
            out += '/';
        }
        out += parts[i];
    }
    return out;
}

// Searches for the extension anywhere in the name, ignoring case, so the order of tests decides:
// "a.pvr.png" gives 100, not 1. Callers treat 7 as "not an image".
int ResourceManager::getImageType(const std::string& name) {
    std::string lower = name;
    StringUtil::toLowerCase(lower);
    if (lower.find(".pvr") != std::string::npos) {
        return 100;
    }
    if (lower.find(".png") != std::string::npos) {
        return 1;
    }
    if (lower.find(".jpg") != std::string::npos || lower.find(".jpeg") != std::string::npos) {
        return 0;
    }
    if (lower.find(".tif") != std::string::npos) {  // also ".tiff"
        return 2;
    }
    return 7;
}

// Performs the release that releaseSpriteFramesAndTextures only requests, so several requests
// between two runs cost one pass. Sprite frames go before textures, because a cached frame can
// keep its texture in use.
void ResourceManager::run() {
    if (!mReleaseRequested) {
        return;
    }
    if (mEngine) {
        mEngine->removeUnusedSpriteFrames();
        mEngine->removeUnusedTextures();
    }
    mReleaseRequested = false;
}

void ResourceManager::releaseSpriteFramesAndTextures() {
    mReleaseRequested = true;
}

void ResourceManager::notifyImageFileDownloaded(const std::string& name) {
    if (getImageType(name) == 7) {
        return;
    }
    std::lock_guard<std::mutex> lock(mTextureMutex);
    // The name must be spelled as it was requested from getFileData. A file for which no
    // placeholder was delivered needs no reload and is ignored.
    auto it = mPlaceholderFiles.find(name);
    if (it != mPlaceholderFiles.end()) {
        mPlaceholderFiles.erase(it);
        mTexturesToReload.insert(name);
    }
}

// Reloads at most one texture per call, the first in name order, so a large batch of downloads is
// spread over many calls.
void ResourceManager::UpdateTexture() {
    std::string name;
    {
        std::lock_guard<std::mutex> lock(mTextureMutex);
        if (mTexturesToReload.empty()) {
            return;
        }
        name = *mTexturesToReload.begin();
        // Taken out before the reload: if the reload is served a placeholder again, getFileData
        // records the name anew and a later notice can queue it once more.
        mTexturesToReload.erase(mTexturesToReload.begin());
    }
    // Reloading reads the file through getFileData, which may take the texture
    // lock again: never call it with the lock held.
    if (mEngine) {
        mEngine->reloadTexture(name);
    }
}

std::set<std::string> ResourceManager::placeholderFiles() const {
    // The set is copied under the lock, so the caller can walk its copy without holding it.
    std::lock_guard<std::mutex> lock(mTextureMutex);
    return mPlaceholderFiles;
}

std::set<std::string> ResourceManager::texturesToReload() const {
    std::lock_guard<std::mutex> lock(mTextureMutex);
    return mTexturesToReload;
}

void ResourceManager::pushLuaTbxLoad(const std::string& name, bool clear) {
    // Clearing comes before the insert, so with clear set the new name is the sole entry.
    if (clear) {
        mLuaTbxList.clear();
    }
    mLuaTbxList.insert(name);
}

bool ResourceManager::isLuaTbxNeedLoad(const std::string& name) const {
    return mLuaTbxList.count(name) != 0;
}

std::string ResourceManager::getPlistFilePath(int index, const std::string& text) {
    std::vector<std::string> parts = splitParts(text);
    // Three parts are required even though the path uses two, so the same text also suits
    // getFullFilePath. The index must be 0 or 1, the range of RESOURCE_TYPE_PATHS.
    if (index < 0 || index > 1 || parts.size() < 3) {
        return std::string();
    }
    char out[256];
    // Index 0 with "12,3,45" gives "others/0012/0003.plist". Numbers are padded to four digits;
    // longer ones are not cut.
    std::snprintf(out, sizeof(out), "%s/%.4u/%.4u.plist", RESOURCE_TYPE_PATHS[index],
                  StringUtil::parseUnsignedInt(parts[0]), StringUtil::parseUnsignedInt(parts[1]));
    return out;
}

std::string ResourceManager::getFullFilePath(int index, const std::string& text) {
    std::vector<std::string> parts = splitParts(text);
    if (index < 0 || index > 1 || parts.size() < 3) {
        return std::string();
    }
    char out[256];
    // Index 0 with "12,3,45" gives "others/0012/0003/0045.tga": the third part names the image
    // inside the directory.
    std::snprintf(out, sizeof(out), "%s/%.4u/%.4u/%.4u.tga", RESOURCE_TYPE_PATHS[index],
                  StringUtil::parseUnsignedInt(parts[0]), StringUtil::parseUnsignedInt(parts[1]),
                  StringUtil::parseUnsignedInt(parts[2]));
    return out;
}

std::string ResourceManager::getPlistFileName(int index, const std::string& text) {
    std::vector<std::string> parts = splitParts(text);
    if (index < 0 || index > 1 || parts.size() < 3) {
        return std::string();
    }
    // Unlike getPlistFilePath, the parts are joined as written, without parsing or padding: index
    // 1 with "12,3,45" gives "uirolepic/12/3.plist".
    return std::string(RESOURCE_TYPE_PATHS[index]) + "/" + parts[0] + "/" + parts[1] + ".plist";
}

std::string ResourceManager::getFullFileName(int index, const std::string& text) {
    std::vector<std::string> parts = splitParts(text);
    if (index < 0 || index > 1 || parts.size() < 3) {
        return std::string();
    }
    // The unpadded counterpart of getFullFilePath: index 1 with "12,3,45" gives
    // "uirolepic/12/3/45.tga".
    return std::string(RESOURCE_TYPE_PATHS[index]) + "/" + parts[0] + "/" + parts[1] + "/" + parts[2] +
           ".tga";
}

}  // namespace Zov
